# The game's own sounds (assets/sounds/*.wav, made by scripts/voices), bundled as
# :/sons/<name>.wav. A few megabytes: rcc writes them once straight into an object file
# (as C++ arrays they would be compiled again for each target), uncompressed, so that
# they are mapped with the executable and read only when played.
function(velistra_bundle_sounds)
  if(TARGET velistra_sounds)
    return()
  endif()
  file(GLOB sounds CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/sounds/*.wav)
  set(entries "")
  foreach(sound IN LISTS sounds)
    get_filename_component(file ${sound} NAME)
    string(APPEND entries "    <file alias=\"${file}\">${sound}</file>\n")
  endforeach()
  set(qrc ${PROJECT_BINARY_DIR}/sounds/sons.qrc)
  file(CONFIGURE OUTPUT ${qrc}
    CONTENT "<RCC>\n  <qresource prefix=\"/sons\">\n${entries}  </qresource>\n</RCC>\n")
  qt_add_big_resources(objects ${qrc} OPTIONS -no-compress)
  add_custom_target(velistra_sounds DEPENDS ${objects})
  set_property(GLOBAL PROPERTY VELISTRA_SOUNDS ${objects})
endfunction()

function(velistra_add_sounds target)
  velistra_bundle_sounds()
  get_property(objects GLOBAL PROPERTY VELISTRA_SOUNDS)
  target_sources(${target} PRIVATE ${objects})
  set_source_files_properties(${objects} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
  add_dependencies(${target} velistra_sounds)
endfunction()
