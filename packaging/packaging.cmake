# Installing and packaging the game, laid out as a Debian game:
#   <prefix>/games/grimstep                          the binary
#   <prefix>/share/games/grimstep/data               the content
#   <prefix>/share/games/grimstep/assets             the generated art and sound
#   <prefix>/share/applications/org.grimstep.Grimstep.desktop
#   <prefix>/share/icons/hicolor/<n>x<n>/apps/grimstep.png   (48, 128, 256)
#   <prefix>/share/metainfo/org.grimstep.Grimstep.metainfo.xml
# The binary finds its shared folder from its own place (app/install_layout.h),
# so the tree runs wherever it is unpacked. Included at the end of the main
# CMakeLists, once the targets exist.

include(GNUInstallDirs)
set(GRIMSTEP_INSTALL_BINDIR games CACHE STRING "Where the binary goes, under the install prefix")
set(GRIMSTEP_INSTALL_SHAREDIR ${CMAKE_INSTALL_DATADIR}/games/grimstep CACHE STRING
    "Where the content and the generated assets go, under the install prefix")
file(RELATIVE_PATH share_from_binary /${GRIMSTEP_INSTALL_BINDIR} /${GRIMSTEP_INSTALL_SHAREDIR})
target_compile_definitions(install_layout PRIVATE GRIMSTEP_SHARE_FROM_BINARY="${share_from_binary}")

install(TARGETS grimstep RUNTIME DESTINATION ${GRIMSTEP_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${GRIMSTEP_INSTALL_SHAREDIR}/data)
install(DIRECTORY ${GRIMSTEP_ASSET_DIR}/sprites ${GRIMSTEP_ASSET_DIR}/sounds
        DESTINATION ${GRIMSTEP_INSTALL_SHAREDIR}/assets)
install(FILES ${GRIMSTEP_ASSET_DIR}/assets.json DESTINATION ${GRIMSTEP_INSTALL_SHAREDIR}/assets)
# The window's own icon is read from the assets, like every other picture.
install(FILES ${GRIMSTEP_ASSET_DIR}/icons/hicolor/48x48/apps/grimstep.png
        DESTINATION ${GRIMSTEP_INSTALL_SHAREDIR}/assets/icons/hicolor/48x48/apps)
install(DIRECTORY ${GRIMSTEP_ASSET_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/org.grimstep.Grimstep.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/org.grimstep.Grimstep.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The Debian package (tools/package.sh): the libraries' packages come from
# dpkg-shlibdeps, the font the text is drawn with is named by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME grimstep)
set(CPACK_PACKAGE_CONTACT "Grimstep developers <grimstep@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn-based action-puzzle game of rescues on a board of squares")
set(CPACK_PACKAGE_DESCRIPTION
    "Move one hero one cell per turn or fire one of its items, then every enemy,\n"
    "every victim and every hazard takes its own step. Rescue the victims, who\n"
    "follow you in a chain, fight enemies with a shotgun, grenades and a jetpack,\n"
    "and reach the helipad, where a rescue copter lifts everyone away. Story\n"
    "levels in episodes and a daily challenge.")
string(CONCAT CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
include(CPack)

# Unpacks the package into a temporary root and plays from there; it builds
# the package, so only the plain test build turns it on (tools/test.sh).
option(GRIMSTEP_PACKAGE_TEST "Test the Debian package (needs dpkg-dev and appstream)" OFF)
if(GRIMSTEP_TESTS AND GRIMSTEP_PACKAGE_TEST)
  add_test(NAME package COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/package_test.sh
           ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR} ${PROJECT_VERSION})
  set_tests_properties(package PROPERTIES TIMEOUT 300)
endif()
