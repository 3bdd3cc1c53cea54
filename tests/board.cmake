# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# board suites: the window built from its layout, played with the mouse, and its platform
foreach(suite layout play platform)
  velistra_test(tst_board_${suite} WIDGETS SOURCES tst_board_${suite}.cpp LIBS velistra_board)
  velistra_add_pictures(tst_board_${suite})
endforeach()
# The boxes at the board's factor on a screen of twice the pixels: the sign for its pixels.
add_test(NAME tst_board_platform_hidpi COMMAND tst_board_platform boxesAtTheScale)
set_tests_properties(tst_board_platform_hidpi PROPERTIES ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/data/ecran-3840x2160.json;QT_SCALE_FACTOR=2")
# the window as assistive technology and the keyboard reach it; Qt's platform
# accessibility is switched on through its private interface, as a screen reader would
velistra_test(tst_board_access WIDGETS SOURCES tst_board_access.cpp
  LIBS velistra_board Qt6::GuiPrivate)
velistra_add_pictures(tst_board_access)
# the first screen, and the board picture of the build step, drawn with and without the
# machine's fonts
velistra_test(tst_board_fonts WIDGETS SOURCES tst_board_fonts.cpp LIBS velistra_board)
velistra_add_pictures(tst_board_fonts)
target_compile_definitions(tst_board_fonts PRIVATE
  VELISTRA_RASTERISE="$<TARGET_FILE:velistra_rasterise>"
  VELISTRA_PICTURES="${PROJECT_SOURCE_DIR}/assets/pictures")
# a screen reader's view of the first screen, over AT-SPI, against the layout
add_executable(atspi_expected atspi_expected.cpp)
target_link_libraries(atspi_expected PRIVATE velistra_board Qt6::Test)
velistra_add_pictures(atspi_expected)
add_test(NAME atspi_first_screen
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/atspi_first_screen.sh $<TARGET_FILE:velistra>
          $<TARGET_FILE:atspi_expected>)
set_tests_properties(atspi_first_screen PROPERTIES TIMEOUT 300)
# the board at the scale of the screen: offscreen screens of the usual sizes, one of them
# with twice the pixels (the factor multiplies the screen's own ratio)
velistra_test(tst_board_scale WIDGETS SOURCES tst_board_scale.cpp LIBS velistra_board Qt6::Svg)
velistra_add_pictures(tst_board_scale)
foreach(run 1920x1080:1920x1080 1280x800:1280x800 hidpi:3840x2160)
  string(REPLACE ":" ";" run ${run})
  list(GET run 0 name)
  list(GET run 1 screen)
  set(env "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/data/ecran-${screen}.json")
  if(name STREQUAL "hidpi")
    list(APPEND env "QT_SCALE_FACTOR=2")  # 1920x1080 at twice the pixels
  endif()
  add_test(NAME tst_board_scale_${name} COMMAND tst_board_scale)
  set_tests_properties(tst_board_scale_${name} PROPERTIES ENVIRONMENT "${env}")
endforeach()
# the game started from a working folder with a pipe where fontconfig once looked: it
# starts, and looks at nothing there but its sound files (strace)
add_test(NAME working_folder
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/working_folder.sh $<TARGET_FILE:velistra>)
set_tests_properties(working_folder PROPERTIES TIMEOUT 300)
# the kept pictures' folder the platform suite expects: named after what draws them
include(${PROJECT_SOURCE_DIR}/board/kept_pictures.cmake)
velistra_drawing_inputs(inputs ${PROJECT_SOURCE_DIR})
velistra_drawing_key(key ${PROJECT_SOURCE_DIR} ${inputs})
target_compile_definitions(tst_board_platform PRIVATE VELISTRA_CLE_DESSIN_ATTENDUE="${key}")
