# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# pictures suite: reads the bundled :/pictures/*.svg, drawn with the bundled fonts; the
# owner markers' places come from the layout
velistra_test(tst_pictures WIDGETS SOURCES tst_pictures.cpp
  LIBS velistra_rules velistra_fonts Qt6::Svg Qt6::Gui)
velistra_add_pictures(tst_pictures)
