# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The monkey: random clicks on the real board window, invariants checked around every event.
add_library(velistra_monkey STATIC
  monkey/checker.cpp
  monkey/driver.cpp
  monkey/events.cpp
  monkey/monkey.cpp
)
target_link_libraries(velistra_monkey PUBLIC velistra_board Qt6::Test)

add_executable(monkey monkey/main.cpp)
target_link_libraries(monkey PRIVATE velistra_monkey)
velistra_add_pictures(monkey)

# A bounded run in every configuration; `scripts/monkey` runs the long one.
if(NOT VELISTRA_MONKEY_EVENTS)
  set(VELISTRA_MONKEY_EVENTS 60000)
endif()
add_test(NAME monkey COMMAND monkey --seed 1 --events ${VELISTRA_MONKEY_EVENTS} --games 12
  --out ${CMAKE_CURRENT_BINARY_DIR}/monkey-failure.txt)
set_tests_properties(monkey PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

# The monkey's own checks.
velistra_test(tst_monkey WIDGETS SOURCES tst_monkey.cpp LIBS velistra_monkey)
velistra_add_pictures(tst_monkey)
