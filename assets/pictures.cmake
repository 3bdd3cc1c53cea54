# Pictures of the board window, drawn by the project as SVG and bundled as :/pictures/<name>.svg.
# Each is also drawn at build time at ratios 1 and 2 (:/pictures/<name>@<r>x.argb), so that
# the game's start does not parse and draw them, the board's many texts above all.
set(VELISTRA_RASTER_RATIOS 1 2)

function(velistra_rasterise_pictures)
  if(TARGET velistra_rasters)
    return()
  endif()
  add_executable(velistra_rasterise ${PROJECT_SOURCE_DIR}/assets/rasterise.cpp)
  target_link_libraries(velistra_rasterise PRIVATE Qt6::Gui Qt6::Svg)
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
  add_custom_target(velistra_rasters DEPENDS ${outputs})
  set_property(GLOBAL PROPERTY VELISTRA_RASTERS ${outputs})
endfunction()

function(velistra_add_pictures target)
  velistra_rasterise_pictures()
  get_property(rasters GLOBAL PROPERTY VELISTRA_RASTERS)
  file(GLOB pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/pictures/*.svg)
  qt_add_resources(${target} "pictures_${target}" PREFIX /pictures
    BASE ${PROJECT_SOURCE_DIR}/assets/pictures
    FILES ${pictures})
  qt_add_resources(${target} "rasters_${target}" PREFIX /pictures OPTIONS -no-compress
    BASE ${PROJECT_BINARY_DIR}/pictures
    FILES ${rasters})
  add_dependencies(${target} velistra_rasters)
endfunction()
