# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The font files the game draws with (assets/fonts/*.ttf), bundled as :/fonts/<file> in
# every program that draws text: the game, the build step that draws the pictures and the
# tests.
include(${CMAKE_CURRENT_LIST_DIR}/bundle.cmake)

function(velistra_add_fonts target)
  velistra_add_bundle(${target} fonts /fonts "${PROJECT_SOURCE_DIR}/assets/fonts/*.ttf")
endfunction()
