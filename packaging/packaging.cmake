# Installing like a desktop application, and the .deb of it (included from the top level,
# where CPack must be).
#
# The game starts the web program from its own folder, so both go to a folder of their
# own, out of the PATH, and the command in bin is a link to the game: Qt finds the
# executable's folder through /proc/self/exe, that is behind the link.
include(GNUInstallDirs)
set(VELISTRA_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/velistra)
install(TARGETS velistra velistra-web velistra-son RUNTIME DESTINATION ${VELISTRA_PROGRAM_DIR}
  LIBRARY DESTINATION ${VELISTRA_PROGRAM_DIR})
file(RELATIVE_PATH link_target ${CMAKE_INSTALL_FULL_BINDIR}
  ${CMAKE_INSTALL_FULL_LIBEXECDIR}/velistra/velistra)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging)
file(CREATE_LINK ${link_target} ${PROJECT_BINARY_DIR}/packaging/velistra SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/packaging/velistra DESTINATION ${CMAKE_INSTALL_BINDIR})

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
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/assets/fonts/OFL.txt
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The .deb. dpkg-shlibdeps finds the libraries the programs link; what they load by name
# at run time escapes it and is listed here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velistra)
set(CPACK_PACKAGE_VENDOR Velistra)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "property-trading board game in French, 2 to 4 players")
set(CPACK_PACKAGE_DESCRIPTION "\
Two to four players share one computer and take turns at the dice. Their tokens
go round a board of forty Paris streets, stations and utilities. They buy the
squares they land on, pay rent, draw cards, go to jail and go bankrupt, paying
with banknotes laid on a mat. Voices announce the squares. Everything on screen
is in French.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The game has no contact address of its own: a reserved domain says so.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Velistra <jeu@velistra.invalid>")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(runtime_depends
  # the web program's browser process and its resources
  libqt6webenginecore6-bin
  libqt6webengine6-data
  # Qt's own texts (the Yes and No of the boxes) in the system's language
  qt6-translations-l10n
  # Qt's X11 plugin loads it by name for the desktop's cursor theme
  libxcursor1)
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS ${runtime_depends})
# Without a sound server the game plays in silence.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse")
include(CPack)
