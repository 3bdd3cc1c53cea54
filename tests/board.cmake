# board suites: the window built from its layout, played with the mouse, and its platform
foreach(suite layout play platform)
  velistra_test(tst_board_${suite} WIDGETS SOURCES tst_board_${suite}.cpp LIBS velistra_board)
  velistra_add_pictures(tst_board_${suite})
endforeach()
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
