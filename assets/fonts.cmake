# The font files the game draws with (assets/fonts/*.ttf), bundled as :/fonts/<file> in
# every program that draws text: the game, the build step that draws the pictures and the
# tests. Written uncompressed straight into one object file, read in place at start.
function(velistra_bundle_fonts)
  if(TARGET velistra_fonts_resource)
    return()
  endif()
  file(GLOB fonts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/fonts/*.ttf)
  set(entries "")
  foreach(font IN LISTS fonts)
    get_filename_component(file ${font} NAME)
    string(APPEND entries "    <file alias=\"${file}\">${font}</file>\n")
  endforeach()
  set(qrc ${PROJECT_BINARY_DIR}/fonts/fonts.qrc)
  file(CONFIGURE OUTPUT ${qrc}
    CONTENT "<RCC>\n  <qresource prefix=\"/fonts\">\n${entries}  </qresource>\n</RCC>\n")
  qt_add_big_resources(objects ${qrc} OPTIONS -no-compress)
  add_custom_target(velistra_fonts_resource DEPENDS ${objects})
  set_property(GLOBAL PROPERTY VELISTRA_FONTS ${objects})
endfunction()

function(velistra_add_fonts target)
  velistra_bundle_fonts()
  get_property(objects GLOBAL PROPERTY VELISTRA_FONTS)
  target_sources(${target} PRIVATE ${objects})
  set_source_files_properties(${objects} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
  add_dependencies(${target} velistra_fonts_resource)
endfunction()
