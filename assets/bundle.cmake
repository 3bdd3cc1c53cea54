# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Files bundled into a program as a Qt resource: rcc writes them once, uncompressed, straight
# into one object file (as C++ arrays they would be compiled again for each target), so they
# are mapped with the executable and read in place. A resource in a static library would be
# dropped at link time: each target that reads the files gets the object itself.

# velistra_add_bundle(TARGET NAME PREFIX PATTERN): the files matching PATTERN, as
# PREFIX/<file> in TARGET. NAME tells bundles apart; each is made once per build.
function(velistra_add_bundle target name prefix pattern)
  if(NOT TARGET velistra_bundle_${name})
    file(GLOB files CONFIGURE_DEPENDS ${pattern})
    set(entries "")
    foreach(path IN LISTS files)
      get_filename_component(file ${path} NAME)
      string(APPEND entries "    <file alias=\"${file}\">${path}</file>\n")
    endforeach()
    set(qrc ${PROJECT_BINARY_DIR}/${name}/${name}.qrc)
    file(CONFIGURE OUTPUT ${qrc}
      CONTENT "<RCC>\n  <qresource prefix=\"${prefix}\">\n${entries}  </qresource>\n</RCC>\n")
    qt_add_big_resources(objects ${qrc} OPTIONS -no-compress)
    add_custom_target(velistra_bundle_${name} DEPENDS ${objects})
    set_property(GLOBAL PROPERTY VELISTRA_BUNDLE_${name} ${objects})
  endif()
  get_property(objects GLOBAL PROPERTY VELISTRA_BUNDLE_${name})
  target_sources(${target} PRIVATE ${objects})
  set_source_files_properties(${objects} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
  add_dependencies(${target} velistra_bundle_${name})
endfunction()
