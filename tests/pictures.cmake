# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# pictures suite: reads the bundled :/pictures/*.svg, drawn with the bundled fonts; the
# owner markers' places come from the layout
velistra_test(tst_pictures WIDGETS SOURCES tst_pictures.cpp
  LIBS velistra_rules velistra_fonts Qt6::Svg Qt6::Gui)
velistra_add_pictures(tst_pictures)
# the kept pictures' folder is named after what draws them
add_test(NAME kept_pictures_key
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}
          -DWORK=${CMAKE_CURRENT_BINARY_DIR}/kept_pictures_key
          -P ${CMAKE_CURRENT_SOURCE_DIR}/kept_pictures_key.cmake)
