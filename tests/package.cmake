# The installed game: its desktop entry; the .deb made, unpacked and checked, then the
# unpacked game heard and its web window used as in the build's own tests. The .deb is
# made from the plain build only: a sanitized build is not for players.
add_test(NAME desktop_entry
  COMMAND desktop-file-validate ${PROJECT_SOURCE_DIR}/packaging/velistra.desktop)
if(NOT CMAKE_CXX_FLAGS MATCHES "sanitize=address")
  add_test(NAME package_deb COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/package_deb.sh
    ${PROJECT_BINARY_DIR} $<TARGET_FILE:velistra>)
  set_tests_properties(package_deb PROPERTIES FIXTURES_SETUP installed TIMEOUT 600)

  set(installed ${PROJECT_BINARY_DIR}/package/root/usr/bin/velistra)
  add_test(NAME installed_sound_heard
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/sound_heard.sh ${installed} $<TARGET_FILE:sound_match>)
  set_tests_properties(installed_sound_heard PROPERTIES FIXTURES_REQUIRED installed
    SKIP_RETURN_CODE 77 TIMEOUT 600)
  add_test(NAME installed_web_programs
    COMMAND tst_web_programs twoClicksShowOneWindow voirAddressOutlivesTheProgram)
  set_tests_properties(installed_web_programs PROPERTIES FIXTURES_REQUIRED installed
    ENVIRONMENT "VELISTRA_JEU=${installed}" TIMEOUT 600)
endif()
