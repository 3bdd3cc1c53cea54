# sound suites
velistra_test(tst_sound_file SOURCES tst_sound_file.cpp LIBS velistra_sound)

velistra_test(tst_sound_qt SOURCES tst_sound_qt.cpp LIBS velistra_sound Qt6::Multimedia)
qt_add_resources(tst_sound_qt "sons_test" PREFIX /sons
  BASE ${CMAKE_CURRENT_SOURCE_DIR}/data
  FILES ${CMAKE_CURRENT_SOURCE_DIR}/data/court.wav)
# Headless and deterministic: no sound server, every real sink ranked out so that the
# backend falls back to its null sink.
set_tests_properties(tst_sound_qt PROPERTIES ENVIRONMENT
  "QT_MEDIA_BACKEND=gstreamer;PULSE_SERVER=unix:/nonexistent;GST_PLUGIN_FEATURE_RANK=pulsesink:NONE,pipewiresink:NONE,alsasink:NONE,jackaudiosink:NONE,oss4sink:NONE,osssink:NONE,openalsink:NONE")
