# Sound files of the game, bundled as :/sons/<name>.wav. A sound not recorded yet is
# simply absent: the player passes over it.
function(velistra_add_sounds target)
  file(GLOB sounds CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/sounds/*.wav)
  if(NOT sounds)
    return()
  endif()
  # Qt 6.4's target form of qt_add_resources has no big-resource option (the keyword is
  # ignored): should the recordings make the build slow, bundle them as the pictures'
  # rasters are, with qt_add_big_resources (assets/pictures.cmake).
  qt_add_resources(${target} "sons_${target}" PREFIX /sons
    BASE ${PROJECT_SOURCE_DIR}/assets/sounds
    FILES ${sounds})
endfunction()
