# The Debian package: `cpack -G DEB` in the build folder packs exactly what the install rules install,
# under /usr, with its dependencies worked out from the game program by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME tarrowby)
set(CPACK_PACKAGE_VENDOR "The Tarrowby developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small strategy game of rabbits, carrots and eagles")
set(CPACK_PACKAGE_DESCRIPTION "Send rabbits from their burrows to fetch carrots, dig new burrows, breed
rabbits and buy skills, while ever more eagles dive at the field. Played with
the mouse; the best score is kept in each player's own folder.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${TARROWBY_HOMEPAGE}")
set(CPACK_PACKAGE_CONTACT "${TARROWBY_MAINTAINER}")
set(CPACK_GENERATOR DEB)
# The launcher is written with the paths under the install prefix, so the packager must install under
# the real prefix /usr into its staging folder (DESTDIR), not under a prefix inside that folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
