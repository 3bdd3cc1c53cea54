# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installing like a desktop application, in the layout Debian gives a game (debian/ makes
# the package of it).
#
# The game starts the web program and loads its sound module from its own folder, so the
# three go to a folder of their own, out of the PATH, and the command is a link to the
# game: Qt finds the executable's folder through /proc/self/exe, that is behind the link.
# The command goes where games go (`games`, that is /usr/games for the package).
include(GNUInstallDirs)
set(VELISTRA_INSTALL_GAMESDIR games CACHE STRING "Where the command goes, under the prefix")
set(VELISTRA_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/velistra)
install(TARGETS velistra velistra-web velistra-son RUNTIME DESTINATION ${VELISTRA_PROGRAM_DIR}
  LIBRARY DESTINATION ${VELISTRA_PROGRAM_DIR})
file(RELATIVE_PATH link_target ${CMAKE_INSTALL_PREFIX}/${VELISTRA_INSTALL_GAMESDIR}
  ${CMAKE_INSTALL_FULL_LIBEXECDIR}/velistra/velistra)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging)
file(CREATE_LINK ${link_target} ${PROJECT_BINARY_DIR}/packaging/velistra SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/packaging/velistra DESTINATION ${VELISTRA_INSTALL_GAMESDIR})

# The desktop entry and the window's icon, as SVG and drawn at the usual sizes.
set(VELISTRA_ICON_SIZES 16 22 24 32 48 64 128 256)
add_executable(velistra_draw_icon ${PROJECT_SOURCE_DIR}/packaging/draw_icon.cpp)
target_link_libraries(velistra_draw_icon PRIVATE Qt6::Gui Qt6::Svg)
set(icons ${PROJECT_BINARY_DIR}/packaging/icons)
set(svg ${PROJECT_SOURCE_DIR}/assets/pictures/icone.svg)
set(pngs)
foreach(size IN LISTS VELISTRA_ICON_SIZES)
  list(APPEND pngs ${icons}/${size}x${size}/apps/velistra.png)
endforeach()
add_custom_command(OUTPUT ${pngs}
  COMMAND velistra_draw_icon ${icons} velistra ${svg} ${VELISTRA_ICON_SIZES}
  DEPENDS velistra_draw_icon ${svg}
  COMMENT "Drawing the icon at its usual sizes")
add_custom_target(velistra_icons ALL DEPENDS ${pngs})
install(DIRECTORY ${icons}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME velistra.svg)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/velistra.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# What software centres list: named after the desktop entry's id.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/velistra.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The manual page, in English and in French.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/velistra.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/velistra.fr.6
  DESTINATION ${CMAKE_INSTALL_MANDIR}/fr/man6 RENAME velistra.6)
# The fonts are bundled in the game: their licence goes with it.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/assets/fonts/OFL.txt
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
