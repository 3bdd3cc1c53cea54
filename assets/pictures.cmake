# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Pictures of the board window, drawn by the project as SVG and bundled as :/pictures/<name>.svg.
# Each is also drawn at build time at ratios 1 and 2 (:/pictures/<name>@<r>x.argb), so that
# the game's start does not parse and draw them, the board's many texts above all. Their
# texts are drawn with the bundled fonts (assets/fonts.cmake), at build time as at run time.
set(VELISTRA_RASTER_RATIOS 1 2)

function(velistra_rasterise_pictures)
  if(TARGET velistra_rasters)
    return()
  endif()
  add_executable(velistra_rasterise ${PROJECT_SOURCE_DIR}/assets/rasterise.cpp)
  target_link_libraries(velistra_rasterise PRIVATE velistra_fonts Qt6::Gui Qt6::Svg)
  velistra_add_fonts(velistra_rasterise)
  file(GLOB svgs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/pictures/*.svg)
  set(dir ${PROJECT_BINARY_DIR}/pictures)
  set(outputs)
  foreach(r IN LISTS VELISTRA_RASTER_RATIOS)
    set(rasters)
    foreach(svg IN LISTS svgs)
      get_filename_component(name ${svg} NAME_WE)
      list(APPEND rasters ${dir}/${name}@${r}x.argb)
    endforeach()
    add_custom_command(OUTPUT ${rasters}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
              $<TARGET_FILE:velistra_rasterise> ${dir} ${r} ${svgs}
      DEPENDS velistra_rasterise ${svgs}
      COMMENT "Drawing the pictures at ratio ${r}")
    list(APPEND outputs ${rasters})
  endforeach()
  # Several megabytes: rcc writes them straight into an object file (compiled as C++
  # arrays they would take half a minute for each target), uncompressed so that the
  # game can show them in place.
  set(qrc ${dir}/rasters.qrc)
  set(entries "")
  foreach(raster IN LISTS outputs)
    get_filename_component(file ${raster} NAME)
    string(APPEND entries "    <file>${file}</file>\n")
  endforeach()
  file(CONFIGURE OUTPUT ${qrc}
    CONTENT "<RCC>\n  <qresource prefix=\"/pictures\">\n${entries}  </qresource>\n</RCC>\n")
  qt_add_big_resources(objects ${qrc} OPTIONS -no-compress)
  add_custom_target(velistra_rasters DEPENDS ${objects})
  set_property(GLOBAL PROPERTY VELISTRA_RASTERS ${objects})
endfunction()

function(velistra_add_pictures target)
  velistra_rasterise_pictures()
  velistra_add_fonts(${target})
  get_property(rasters GLOBAL PROPERTY VELISTRA_RASTERS)
  file(GLOB pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/pictures/*.svg)
  # Uncompressed: read in place, without the decompressor's library in memory.
  qt_add_resources(${target} "pictures_${target}" PREFIX /pictures
    BASE ${PROJECT_SOURCE_DIR}/assets/pictures
    FILES ${pictures} OPTIONS -no-compress)
  target_sources(${target} PRIVATE ${rasters})
  set_source_files_properties(${rasters} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
  add_dependencies(${target} velistra_rasters)
endfunction()
