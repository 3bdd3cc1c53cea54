# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The key of the kept pictures' folder (kept_pictures.cpp): a hash of what draws them, so
# that a build that draws them otherwise never shows what an older one drew, and a build
# that draws them alike (any other change of the game) still reads them. Used in script
# mode too, by the test that a change of what draws them changes the key.

# What draws the kept pictures, in the source tree `root`: their SVG sources, the fonts
# their texts are drawn with, the drawing and its rendering settings, and the files' format.
function(velistra_drawing_inputs out root)
  set(again CONFIGURE_DEPENDS)  # a picture or a font added: the build works it out again
  if(CMAKE_SCRIPT_MODE_FILE)
    set(again "")
  endif()
  file(GLOB inputs ${again} ${root}/assets/pictures/*.svg ${root}/assets/fonts/*.ttf)
  list(APPEND inputs ${root}/board/pictures.cpp ${root}/board/fonts.cpp
       ${root}/board/kept_pictures.cpp ${root}/board/kept_pictures.h)
  set(${out} ${inputs} PARENT_SCOPE)
endfunction()

# The key of the files `ARGN` of the source tree `root`: their names in it and contents.
function(velistra_drawing_key out root)
  set(inputs ${ARGN})
  list(SORT inputs)
  set(all "")
  foreach(f IN LISTS inputs)
    file(SHA256 ${f} h)
    file(RELATIVE_PATH name ${root} ${f})
    string(APPEND all "${name} ${h}\n")
  endforeach()
  string(SHA256 key "${all}")
  string(SUBSTRING ${key} 0 32 key)
  set(${out} ${key} PARENT_SCOPE)
endfunction()
