# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# web suites: the window's rules and its lines to the game without a browser; its widgets
# on a fake browser; the game's side with a stand-in program.
find_package(Qt6 REQUIRED COMPONENTS Network)
velistra_test(tst_web_model SOURCES tst_web_model.cpp LIBS velistra_web_model)
velistra_test(tst_protocol SOURCES tst_protocol.cpp LIBS velistra_common)
# The lines' fuzz target on its seeds and the inputs that once broke it.
add_executable(fuzz_replay_protocol ${PROJECT_SOURCE_DIR}/fuzz/protocol_fuzz.cpp
  ${PROJECT_SOURCE_DIR}/fuzz/replay.cpp)
target_link_libraries(fuzz_replay_protocol PRIVATE velistra_common)
add_test(NAME fuzz_replay_protocol COMMAND fuzz_replay_protocol
  ${PROJECT_SOURCE_DIR}/fuzz/seeds/protocol ${PROJECT_SOURCE_DIR}/fuzz/regressions/protocol)
velistra_test(tst_web_window WIDGETS SOURCES tst_web_window.cpp LIBS velistra_web_window Qt6::Svg)
velistra_add_web_resources(tst_web_window)
# The window at the board's factor on a screen of twice the pixels: pictures for its pixels.
add_test(NAME tst_web_window_hidpi COMMAND tst_web_window followsTheBoardsScale)
set_tests_properties(tst_web_window_hidpi PROPERTIES ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/data/ecran-3840x2160.json;QT_SCALE_FACTOR=2")
velistra_test(tst_board_web WIDGETS SOURCES tst_board_web.cpp LIBS velistra_board)
velistra_add_pictures(tst_board_web)
# The hints' wait for the display, on an X server the suite starts itself.
find_package(X11 REQUIRED)
velistra_test(tst_window_hints SOURCES tst_window_hints.cpp LIBS velistra_common X11::xcb)

# With the real browser. Chromium under AddressSanitizer is too heavy for the machine and
# reports its own leaks: those suites run in the plain build only.
if(NOT CMAKE_CXX_FLAGS MATCHES "sanitize=address")
  velistra_test(tst_web_browser SOURCES tst_web_browser.cpp
    LIBS velistra_web_window velistra_web_engine Qt6::Network)
  velistra_add_web_resources(tst_web_browser)
  set_tests_properties(tst_web_browser PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;LANG=fr_FR.UTF-8;LANGUAGE=fr")
endif()

# The game and the web program together, on an X server the suite starts itself.
if(NOT CMAKE_CXX_FLAGS MATCHES "sanitize=address")
  find_package(X11 REQUIRED)
  velistra_test(tst_web_programs SOURCES tst_web_programs.cpp
    LIBS velistra_rules velistra_common Qt6::Network X11::X11)
  target_compile_definitions(tst_web_programs PRIVATE
    VELISTRA_JEU="$<TARGET_FILE:velistra>" VELISTRA_WEB="$<TARGET_FILE:velistra-web>")
  add_dependencies(tst_web_programs velistra velistra-web)
  set_tests_properties(tst_web_programs PROPERTIES TIMEOUT 600)
endif()

# The two programs under real window managers, each started by the suite: GNOME's
# (mutter as the X11 manager of an Xvfb server) and weston with XWayland, then on weston's
# Wayland itself. desktop_* run the suite once per compositor.
if(NOT CMAKE_CXX_FLAGS MATCHES "sanitize=address")
  add_executable(tst_desktop tst_desktop.cpp)
  target_link_libraries(tst_desktop PRIVATE Qt6::Test Qt6::Gui velistra_rules X11::X11)
  target_compile_definitions(tst_desktop PRIVATE VELISTRA_JEU="$<TARGET_FILE:velistra>"
    VELISTRA_WEB="$<TARGET_FILE:velistra-web>")
  add_dependencies(tst_desktop velistra velistra-web)
  # Each compositor runs the cases it can show: GNOME's lists under mutter, Wayland's
  # screenshots under weston.
  set(desktop_cases boardListedAndFullScreen quitQuestionOverTheBoard webWindowInFrontAndBoardBack)
  set(desktop_mutter_cases ${desktop_cases} gnomeKeepsTheBoardInItsLists)
  set(desktop_weston_cases ${desktop_cases} nativeWayland)
  foreach(compositor mutter weston)
    add_test(NAME desktop_${compositor} COMMAND tst_desktop ${desktop_${compositor}_cases})
    set_tests_properties(desktop_${compositor} PROPERTIES TIMEOUT 600
      ENVIRONMENT "VELISTRA_COMPOSITEUR=${compositor}")
  endforeach()
endif()
