# pictures suite: reads the bundled :/pictures/*.svg
velistra_test(tst_pictures WIDGETS SOURCES tst_pictures.cpp LIBS Qt6::Svg Qt6::Gui)
velistra_add_pictures(tst_pictures)
