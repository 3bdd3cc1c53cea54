# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Faults the real game survives, end to end (tests/faults/): each case starts its own X
# server, D-Bus buses and sound server, plays the game through the X server and reads it
# over AT-SPI, as a player with a screen reader would. The web cases run the real browser,
# too heavy under AddressSanitizer: in the plain build only.
set(velistra_faults
  sounds_missing sounds_corrupt greeting_corrupt sounds_truncated
  no_sound_server sound_server_killed sound_server_stopped
  quit_during_roll quit_during_walk quit_during_double_rent)
if(NOT CMAKE_CXX_FLAGS MATCHES "sanitize=address")
  list(APPEND velistra_faults web_closed_port web_unknown_host web_program_killed)
endif()
foreach(case IN LISTS velistra_faults)
  add_test(NAME fault_${case}
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/faults/faults.py ${case}
            $<TARGET_FILE:velistra> $<TARGET_FILE:atspi_expected>
            ${PROJECT_SOURCE_DIR}/assets/sounds)
  # No bytecode cache beside the sources: the suite starts Python again under setsid.
  set_tests_properties(fault_${case} PROPERTIES TIMEOUT 600
    ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
endforeach()
