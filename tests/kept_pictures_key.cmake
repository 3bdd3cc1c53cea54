# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DSOURCE=<source tree> -DWORK=<scratch folder> -P kept_pictures_key.cmake
# The key of the kept pictures' folder (board/kept_pictures.cmake) changes with each kind of
# thing that draws them, an added or renamed picture too, and with nothing else: not where
# the tree lies, not a file written again unchanged.
cmake_minimum_required(VERSION 3.25)
include(${SOURCE}/board/kept_pictures.cmake)
file(REMOVE_RECURSE ${WORK})
velistra_drawing_inputs(inputs ${SOURCE})
foreach(f IN LISTS inputs)
  file(RELATIVE_PATH r ${SOURCE} ${f})
  get_filename_component(d ${WORK}/${r} DIRECTORY)
  file(COPY ${f} DESTINATION ${d})
endforeach()

function(key out)
  velistra_drawing_inputs(i ${WORK})
  velistra_drawing_key(k ${WORK} ${i})
  set(${out} ${k} PARENT_SCOPE)
endfunction()

set(failures 0)
macro(expect what same)
  key(k)
  if((${same} AND NOT k STREQUAL k0) OR (NOT ${same} AND k STREQUAL k0))
    message(SEND_ERROR "${what}: key ${k}, before ${k0}")
    math(EXPR failures "${failures} + 1")
  else()
    message(STATUS "ok: ${what}")
  endif()
endmacro()

key(k0)
velistra_drawing_key(k_source ${SOURCE} ${inputs})
if(NOT k0 STREQUAL k_source)
  message(SEND_ERROR "the key depends on where the tree lies: ${k0}, ${k_source}")
  math(EXPR failures "${failures} + 1")
endif()

# Each kind of input, a byte added, then put back.
foreach(r assets/pictures/plateau.svg assets/pictures/de1.svg
          assets/fonts/LiberationSans-Regular.ttf board/pictures.cpp board/fonts.cpp
          board/kept_pictures.cpp board/kept_pictures.h)
  if(NOT EXISTS ${WORK}/${r})
    message(SEND_ERROR "${r} is not among what draws the pictures")
    math(EXPR failures "${failures} + 1")
    continue()
  endif()
  file(COPY_FILE ${WORK}/${r} ${WORK}/saved)
  file(APPEND ${WORK}/${r} " ")
  expect("${r} changed" FALSE)
  file(COPY_FILE ${WORK}/saved ${WORK}/${r})
  file(TOUCH ${WORK}/${r})
  expect("${r} written again unchanged" TRUE)
endforeach()

file(WRITE ${WORK}/assets/pictures/nouveau.svg "<svg xmlns=\"http://www.w3.org/2000/svg\"/>")
expect("a picture added" FALSE)
file(REMOVE ${WORK}/assets/pictures/nouveau.svg)
file(RENAME ${WORK}/assets/pictures/de1.svg ${WORK}/assets/pictures/de7.svg)
expect("a picture renamed" FALSE)
file(RENAME ${WORK}/assets/pictures/de7.svg ${WORK}/assets/pictures/de1.svg)
# What does not draw them.
file(WRITE ${WORK}/board/board_window.cpp "// another window\n")
expect("another file of board/" TRUE)

file(REMOVE_RECURSE ${WORK})
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} failure(s)")
endif()
