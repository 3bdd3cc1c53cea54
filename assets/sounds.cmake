# Sound files of the game, bundled as :/sons/<name>.wav. A sound not recorded yet is
# simply absent: the player passes over it.
function(velistra_add_sounds target)
  file(GLOB sounds CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/sounds/*.wav)
  if(NOT sounds)
    return()
  endif()
  # Megabytes of samples: linked as data rather than compiled as a C++ array.
  qt_add_resources(${target} "sons_${target}" PREFIX /sons BIG_RESOURCES
    BASE ${PROJECT_SOURCE_DIR}/assets/sounds
    FILES ${sounds})
endfunction()
