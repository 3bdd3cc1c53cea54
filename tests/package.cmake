# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed game: its desktop entry; the .deb made from this build as debhelper makes
# the package (tests/package_deb.sh), unpacked and checked, then the unpacked game heard
# and its web window used as in the build's own tests. The .deb is made from the plain
# build only: a sanitized build is not for players.
add_test(NAME desktop_entry
  COMMAND desktop-file-validate ${PROJECT_SOURCE_DIR}/packaging/velistra.desktop)

# What the programs load: no runpath entry that means the working directory or leads
# nowhere, in the build and in the package, and a library planted in the working
# directory is not loaded.
add_test(NAME build_runpath COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/runpath.sh
  ${PROJECT_BINARY_DIR})
add_test(NAME planted_library COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/planted_library.sh
  ${PROJECT_BINARY_DIR})
set_tests_properties(planted_library PROPERTIES TIMEOUT 300)
# Without a display: one French line and status 1 from both programs.
add_test(NAME no_display COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/no_display.sh
  $<TARGET_FILE:velistra> $<TARGET_FILE:velistra-web>)

# The id is the desktop entry's, "velistra": not a reverse domain name, as the game has no
# domain; that one remark is told, not failed.
add_test(NAME metainfo
  COMMAND appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info
          ${PROJECT_SOURCE_DIR}/packaging/velistra.metainfo.xml)
if(NOT CMAKE_CXX_FLAGS MATCHES "sanitize=address")
  add_test(NAME package_runpath COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/runpath.sh
    ${PROJECT_BINARY_DIR}/package/root)
  set_tests_properties(package_runpath PROPERTIES FIXTURES_REQUIRED installed)
  add_test(NAME package_deb COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/package_deb.sh
    ${PROJECT_BINARY_DIR} $<TARGET_FILE:velistra>)
  set_tests_properties(package_deb PROPERTIES FIXTURES_SETUP installed TIMEOUT 600)

  set(installed ${PROJECT_BINARY_DIR}/package/root/usr/games/velistra)
  add_test(NAME installed_sound_heard
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/sound_heard.sh ${installed} $<TARGET_FILE:sound_match>)
  set_tests_properties(installed_sound_heard PROPERTIES FIXTURES_REQUIRED installed
    TIMEOUT 600)
  add_test(NAME installed_web_programs
    COMMAND tst_web_programs twoClicksShowOneWindow voirAddressOutlivesTheProgram)
  set_tests_properties(installed_web_programs PROPERTIES FIXTURES_REQUIRED installed
    ENVIRONMENT "VELISTRA_JEU=${installed}" TIMEOUT 600)
endif()
