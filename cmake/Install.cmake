# Installing like any Linux game:
#   <prefix>/bin/tolvo                         the launcher
#   <prefix>/share/tolvo/                      the baked game files
#   <prefix>/share/applications/               the desktop entry
#   <prefix>/share/metainfo/                   the AppStream metainfo
#   <prefix>/share/icons/hicolor/NxN/apps/     the baked icons
#   <prefix>/share/doc/tolvo/                  the licences of the fonts it ships
# and `make package` (CPack) wraps the same tree into a .deb for /usr.
include(GNUInstallDirs)

set(TOLVO_APP_ID org.tolvo.tolvo)
set(TOLVO_HOMEPAGE "https://tolvo.org/" CACHE STRING "The game's home page (AppStream metainfo)")
set(TOLVO_SCREENSHOTS "${TOLVO_HOMEPAGE}docs/screenshots" CACHE STRING
  "Where the pictures of docs/screenshots are published (AppStream metainfo)")

configure_file(${CMAKE_SOURCE_DIR}/app/${TOLVO_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/${TOLVO_APP_ID}.metainfo.xml @ONLY)

install(TARGETS tolvo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${TOLVO_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tolvo
  PATTERN .baked EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/app/${TOLVO_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${TOLVO_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${TOLVO_ICON_SIZES})
  install(FILES ${TOLVO_ICON_DIR}/tolvo-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${TOLVO_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/licenses/ComicNeue-copyright.txt
  ${CMAKE_SOURCE_DIR}/licenses/DejaVu-copyright.txt
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tolvo)

# The Debian package. Its library dependencies come from dpkg-shlibdeps, run
# on the installed launcher.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvo)
set(CPACK_PACKAGE_VENDOR "The Tolvo developers")
set(CPACK_PACKAGE_CONTACT "The Tolvo developers <tolvo@tolvo.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "coin racing game: roll a coin down eight courses by tilting the world")
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Bring the coin from the top of the course to the finish as fast as you can."
  "Tilting leans the world's gravity, and two push buttons give the coin a spin."
  "Eight courses, three difficulties with their own top ten, and a Kids mode.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TOLVO_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL_mixer is opened at run time, when the first sound plays, so the
# libraries the program is linked against do not name it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0")
set(CPACK_STRIP_FILES ON)
set(CPACK_THREADS 0)
include(CPack)
