# Pictures of the board window, drawn by the project as SVG and bundled as :/pictures/<name>.svg
function(velistra_add_pictures target)
  file(GLOB pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/pictures/*.svg)
  qt_add_resources(${target} "pictures_${target}" PREFIX /pictures
    BASE ${PROJECT_SOURCE_DIR}/assets/pictures
    FILES ${pictures})
endfunction()
