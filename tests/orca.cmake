# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A whole game by ear (tests/orca/): Orca reads the game over AT-SPI and speaks into a
# file through a speech-dispatcher module of the test's own; the keys go through the X
# server. The game is the real window with its draws read from a file, built beside
# `velistra-web` and `velistra-son.so`, which it finds in its own folder. The web window
# runs the real browser, too heavy under AddressSanitizer: in the plain build only.
add_executable(velistra-scripted orca/scripted_game.cpp)
target_link_libraries(velistra-scripted PRIVATE velistra_board)
velistra_add_pictures(velistra-scripted)
set_target_properties(velistra-scripted PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
add_dependencies(velistra-scripted velistra-web velistra-son)

if(NOT CMAKE_CXX_FLAGS MATCHES "sanitize=address")
  add_test(NAME orca_game
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/orca/orca_game.py
            $<TARGET_FILE:velistra-scripted> ${CMAKE_CURRENT_BINARY_DIR}/orca)
  set_tests_properties(orca_game PROPERTIES TIMEOUT 900
    ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
endif()
