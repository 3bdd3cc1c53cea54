# board suites: the window built from its layout, played with the mouse, and its platform
foreach(suite layout play platform)
  velistra_test(tst_board_${suite} WIDGETS SOURCES tst_board_${suite}.cpp LIBS velistra_board)
  velistra_add_pictures(tst_board_${suite})
endforeach()
