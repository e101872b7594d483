# Installing like any Linux game:
#   <prefix>/games/tolvo                       the launcher
#   <prefix>/share/tolvo/                      the baked game files
#   <prefix>/share/applications/               the desktop entry, running <prefix>/games/tolvo
#   <prefix>/share/metainfo/                   the AppStream metainfo
#   <prefix>/share/icons/hicolor/NxN/apps/     the baked icons
#   <prefix>/share/man/man6/tolvo.6.gz         the manual page, made from --help
#   <prefix>/share/doc/tolvo/                  copyright (the game's licence and the
#                                              fonts'), the changelog, the fonts' licences
#   <prefix>/share/lintian/overrides/tolvo     why the fonts keep the names the game loads
# and `make package` (CPack) wraps the same tree into a .deb for /usr.
include(GNUInstallDirs)

set(TOLVO_APP_ID org.tolvo.tolvo)
# The release's date, in the metainfo and the manual page.
set(TOLVO_RELEASE_DATE 2026-12-23)
set(TOLVO_HOMEPAGE "https://tolvo.org/" CACHE STRING "The game's home page (AppStream metainfo)")
set(TOLVO_SCREENSHOTS "${TOLVO_HOMEPAGE}docs/screenshots" CACHE STRING
  "Where the pictures of docs/screenshots are published (AppStream metainfo)")

# The package's version is the one the changelog's newest entry gives, and
# that must be the project's with a Debian revision.
file(STRINGS ${CMAKE_SOURCE_DIR}/debian/changelog TOLVO_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT TOLVO_CHANGELOG_TOP MATCHES "^tolvo \\(${PROJECT_VERSION}-([0-9]+)\\) ")
  message(FATAL_ERROR "debian/changelog's newest entry is not tolvo (${PROJECT_VERSION}-N): ${TOLVO_CHANGELOG_TOP}")
endif()
set(TOLVO_DEBIAN_REVISION ${CMAKE_MATCH_1})

# Compressed as Debian ships them: gzip -9, without a time stamp.
find_program(GZIP gzip REQUIRED)
set(TOLVO_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
add_custom_command(OUTPUT ${TOLVO_CHANGELOG_GZ}
  COMMAND ${GZIP} -9nc ${CMAKE_SOURCE_DIR}/debian/changelog > ${TOLVO_CHANGELOG_GZ}
  DEPENDS ${CMAKE_SOURCE_DIR}/debian/changelog VERBATIM)
set(TOLVO_PACKAGE_DOCS ${TOLVO_CHANGELOG_GZ})

set(TOLVO_SUMMARY "coin racing game: roll a coin down eight courses by tilting the world")
set(TOLVO_DESCRIPTION_LINES
  "Bring the coin from the top of the course to the finish as fast as you can."
  "Tilting leans the world's gravity, and two push buttons give the coin a spin."
  "Eight courses, three difficulties with their own top ten, and a Kids mode.")

# The manual page is made from the built launcher's --help; a cross build
# cannot run it, and goes without (it makes no package either).
if(NOT CMAKE_CROSSCOMPILING)
  set(TOLVO_MANPAGE_GZ ${CMAKE_BINARY_DIR}/tolvo.6.gz)
  string(JOIN " " TOLVO_DESCRIPTION_TEXT ${TOLVO_DESCRIPTION_LINES})
  add_custom_command(OUTPUT ${TOLVO_MANPAGE_GZ}
    COMMAND ${CMAKE_COMMAND} -DTOLVO=$<TARGET_FILE:tolvo> -DVERSION=${PROJECT_VERSION}
            -DDATE=${TOLVO_RELEASE_DATE} -DSUMMARY=${TOLVO_SUMMARY}
            -DDESCRIPTION=${TOLVO_DESCRIPTION_TEXT} -DOUT=${CMAKE_BINARY_DIR}/tolvo.6
            -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
    COMMAND ${GZIP} -9nf ${CMAKE_BINARY_DIR}/tolvo.6
    DEPENDS tolvo ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake VERBATIM)
  list(APPEND TOLVO_PACKAGE_DOCS ${TOLVO_MANPAGE_GZ})
endif()
add_custom_target(package_docs ALL DEPENDS ${TOLVO_PACKAGE_DOCS})

configure_file(${CMAKE_SOURCE_DIR}/app/${TOLVO_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/${TOLVO_APP_ID}.metainfo.xml @ONLY)

install(TARGETS tolvo RUNTIME DESTINATION ${TOLVO_INSTALL_BINDIR})
install(DIRECTORY ${TOLVO_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tolvo
  PATTERN .baked EXCLUDE)
# The entry runs the launcher where this install put it: the prefix is known
# only when installing (cmake --install --prefix, CPack's /usr).
set(TOLVO_DESKTOP_STAGE ${CMAKE_BINARY_DIR}/desktop-entry)
install(CODE "
  file(READ \"${CMAKE_SOURCE_DIR}/app/${TOLVO_APP_ID}.desktop\" entry)
  string(REPLACE \"\nExec=tolvo\n\" \"\nExec=\${CMAKE_INSTALL_PREFIX}/${TOLVO_INSTALL_BINDIR}/tolvo\n\" entry \"\${entry}\")
  file(WRITE \"${TOLVO_DESKTOP_STAGE}/${TOLVO_APP_ID}.desktop\" \"\${entry}\")
  file(INSTALL \"${TOLVO_DESKTOP_STAGE}/${TOLVO_APP_ID}.desktop\"
    DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
")
install(FILES ${CMAKE_BINARY_DIR}/${TOLVO_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${TOLVO_ICON_SIZES})
  install(FILES ${TOLVO_ICON_DIR}/tolvo-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${TOLVO_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/debian/copyright
  ${CMAKE_SOURCE_DIR}/licenses/ComicNeue-copyright.txt
  ${CMAKE_SOURCE_DIR}/licenses/DejaVu-copyright.txt
  ${TOLVO_CHANGELOG_GZ}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tolvo)
install(FILES ${CMAKE_SOURCE_DIR}/debian/tolvo.lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME tolvo)
if(TOLVO_MANPAGE_GZ)
  install(FILES ${TOLVO_MANPAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

# The Debian package. Its library dependencies come from dpkg-shlibdeps, run
# on the installed launcher.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvo)
set(CPACK_PACKAGE_VENDOR "The Tolvo developers")
set(CPACK_PACKAGE_CONTACT "The Tolvo developers <tolvo@tolvo.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${TOLVO_SUMMARY})
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${TOLVO_DESCRIPTION_LINES})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TOLVO_DEBIAN_REVISION})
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
