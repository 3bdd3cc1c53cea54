# web suites: the window's rules and its lines to the game without a browser; its widgets
# on a fake browser; the game's side with a stand-in program.
velistra_test(tst_web_model SOURCES tst_web_model.cpp LIBS velistra_web_model)
velistra_test(tst_web_lien SOURCES tst_web_lien.cpp LIBS velistra_lien)
velistra_test(tst_web_window WIDGETS SOURCES tst_web_window.cpp LIBS velistra_web_window Qt6::Svg)
velistra_add_web_resources(tst_web_window)
velistra_test(tst_board_web WIDGETS SOURCES tst_board_web.cpp LIBS velistra_board)
velistra_add_pictures(tst_board_web)
