# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The tree itself: every file's licence stated in the form REUSE asks for (run
# scripts/spdx-headers to give new files their lines); no dead link in the README and the
# pages of docs/; the package's version the project's.
add_test(NAME reuse_lint COMMAND reuse --root ${PROJECT_SOURCE_DIR} lint)
add_test(NAME doc_links COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/doc_links.py ${PROJECT_SOURCE_DIR})
add_test(NAME package_version
  COMMAND dpkg-parsechangelog -l ${PROJECT_SOURCE_DIR}/debian/changelog -S Version)
set_tests_properties(package_version PROPERTIES
  PASS_REGULAR_EXPRESSION "^${PROJECT_VERSION}\n$")
