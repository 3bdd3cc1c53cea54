# Pictures of the board window, drawn by the project as SVG and bundled as :/pictures/<name>.svg.
# The board picture is also drawn at build time at ratios 1 and 2 (:/pictures/plateau@<r>x.argb):
# its many texts are the costliest drawing of the game's start.
set(VELISTRA_RASTER_RATIOS 1 2)

function(velistra_rasterise_board)
  if(TARGET velistra_board_rasters)
    return()
  endif()
  add_executable(velistra_rasterise ${PROJECT_SOURCE_DIR}/assets/rasterise.cpp)
  target_link_libraries(velistra_rasterise PRIVATE Qt6::Gui Qt6::Svg)
  set(svg ${PROJECT_SOURCE_DIR}/assets/pictures/plateau.svg)
  set(outputs)
  foreach(r IN LISTS VELISTRA_RASTER_RATIOS)
    set(png ${PROJECT_BINARY_DIR}/pictures/plateau@${r}x.argb)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/pictures
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
              $<TARGET_FILE:velistra_rasterise> ${svg} ${r} ${png}
      DEPENDS velistra_rasterise ${svg}
      COMMENT "Drawing the board picture at ratio ${r}")
    list(APPEND outputs ${png})
  endforeach()
  add_custom_target(velistra_board_rasters DEPENDS ${outputs})
  set_property(GLOBAL PROPERTY VELISTRA_BOARD_RASTERS ${outputs})
endfunction()

function(velistra_add_pictures target)
  velistra_rasterise_board()
  get_property(rasters GLOBAL PROPERTY VELISTRA_BOARD_RASTERS)
  file(GLOB pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/pictures/*.svg)
  qt_add_resources(${target} "pictures_${target}" PREFIX /pictures
    BASE ${PROJECT_SOURCE_DIR}/assets/pictures
    FILES ${pictures})
  qt_add_resources(${target} "rasters_${target}" PREFIX /pictures OPTIONS -no-compress
    BASE ${PROJECT_BINARY_DIR}/pictures
    FILES ${rasters})
  add_dependencies(${target} velistra_board_rasters)
endfunction()
