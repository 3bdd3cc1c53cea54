# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# sound suites
velistra_test(tst_sound_queue SOURCES tst_sound_queue.cpp LIBS velistra_sound)

velistra_test(tst_sound_wav SOURCES tst_sound_wav.cpp LIBS velistra_sortie)
velistra_add_sounds(tst_sound_wav)

velistra_test(tst_sound_files SOURCES tst_sound_files.cpp LIBS Qt6::Core)
target_compile_definitions(tst_sound_files PRIVATE
  VELISTRA_SOUNDS_DIR="${PROJECT_SOURCE_DIR}/assets/sounds")
velistra_add_sounds(tst_sound_files)

# The game's player, loaded as a module.
velistra_test(tst_sound_module SOURCES tst_sound_module.cpp LIBS velistra_sound)
target_compile_definitions(tst_sound_module PRIVATE
  VELISTRA_SON_MODULE="$<TARGET_FILE:velistra-son>")
add_dependencies(tst_sound_module velistra-son)
velistra_add_sounds(tst_sound_module)

# The real audio output: under the tests' sound server with a null sink, PulseAudio then
# PipeWire's, then with no server at all.
velistra_test(tst_sound_qt SOURCES tst_sound_qt.cpp LIBS velistra_sound velistra_sortie)
target_compile_definitions(tst_sound_qt PRIVATE
  VELISTRA_SOUND_SERVER="${CMAKE_CURRENT_SOURCE_DIR}/sound_server.sh")
velistra_add_sounds(tst_sound_qt)
add_test(NAME tst_sound_qt_pipewire COMMAND tst_sound_qt)
set_tests_properties(tst_sound_qt_pipewire PROPERTIES ENVIRONMENT
  "VELISTRA_SOUND_SERVER=pipewire")
# Without a server, the cases that do not need one to play.
add_test(NAME tst_sound_qt_no_server COMMAND tst_sound_qt bundled_sound_is_heard
  failed_sound_reports_completion working_directory_comes_first)
set_tests_properties(tst_sound_qt_no_server PROPERTIES ENVIRONMENT
  "VELISTRA_NO_SOUND_SERVER=1")

# The real window and queue over a recording player.
velistra_test(tst_sound_window WIDGETS SOURCES tst_sound_window.cpp
  LIBS velistra_board velistra_sortie)
velistra_add_pictures(tst_sound_window)
velistra_add_sounds(tst_sound_window)

# The real game heard on a null sink, under a private X server and sound server: eight
# turns recorded and matched against what the game played, on PulseAudio and on PipeWire's
# server.
add_executable(sound_match sound_match.cpp)
target_link_libraries(sound_match PRIVATE velistra_sortie)
add_test(NAME sound_heard COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/sound_heard.sh
  $<TARGET_FILE:velistra> $<TARGET_FILE:sound_match>)
add_test(NAME sound_heard_pipewire COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/sound_heard.sh
  $<TARGET_FILE:velistra> $<TARGET_FILE:sound_match>)
set_tests_properties(sound_heard_pipewire PROPERTIES ENVIRONMENT
  "VELISTRA_SOUND_SERVER=pipewire")
set_tests_properties(sound_heard sound_heard_pipewire PROPERTIES TIMEOUT 600)
if(CMAKE_CXX_FLAGS MATCHES "sanitize=address")
  # The gaps between queued sounds are timed by the window's thread, a few times slower
  # under the sanitizers: told there, judged in the plain build.
  set_property(TEST sound_heard sound_heard_pipewire APPEND PROPERTY ENVIRONMENT
    "SOUND_MATCH_GAPS=tell")
endif()

# Sound files a hostile working directory holds: huge, not regular, swapped in.
velistra_test(tst_sound_hostile SOURCES tst_sound_hostile.cpp LIBS velistra_sortie)
velistra_add_sounds(tst_sound_hostile)

# The WAV reader's fuzz target on its seeds and the inputs that once broke it.
add_executable(fuzz_replay_wav ${PROJECT_SOURCE_DIR}/fuzz/wav_fuzz.cpp
  ${PROJECT_SOURCE_DIR}/fuzz/replay.cpp)
target_link_libraries(fuzz_replay_wav PRIVATE velistra_sortie)
add_test(NAME fuzz_replay_wav COMMAND fuzz_replay_wav ${PROJECT_SOURCE_DIR}/assets/sounds
  ${PROJECT_SOURCE_DIR}/fuzz/regressions/wav)
