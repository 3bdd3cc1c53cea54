# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The game's own sounds (assets/sounds/*.wav, made by scripts/voices), bundled as
# :/sons/<name>.wav. A few megabytes, read only when played.
include(${CMAKE_CURRENT_LIST_DIR}/bundle.cmake)

function(velistra_add_sounds target)
  velistra_add_bundle(${target} sounds /sons "${PROJECT_SOURCE_DIR}/assets/sounds/*.wav")
endfunction()
