# The Debian package: cpack -G DEB in a configured and built tree makes wobblix_<version>_<arch>.deb.
# dpkg-shlibdeps (dpkg-dev) finds the libraries the program links; Depends adds what it loads
# otherwise. The package installs under CMAKE_INSTALL_PREFIX, the prefix the program was built for
# (its notice line names the about page there): configure with -DCMAKE_INSTALL_PREFIX=/usr for a
# package of the usual kind.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wobblix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Wobblix developers")
set(CPACK_PACKAGE_CONTACT "Wobblix developers <wobblix@wobblix.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "animated damped spring-mass system")
set(CPACK_PACKAGE_DESCRIPTION
    "Wobblix animates a weight hanging from a vertical spring with damping. Enter the initial\n"
    "velocity, damping, spring constant, mass, gravity and time step, press Start, and watch the\n"
    "coil and the weight move while a table lists time, acceleration, velocity and displacement.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # wobblix_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The layout's font. The X11 platform plugin comes with libqt6gui6, which shlibdeps finds. oneTBB
# runs a sweep's runs on every core; shlibdeps finds it too, and naming it keeps the package whole
# however the sweeps are loaded. GSL (the fit) is built into the program and needs no package at
# run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, libtbb12")
# xdg-open opens the about page; the Wayland plugin lets Qt run without XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The plotting library of the graph window (libqcustomplot2.1-qt6), the setup files' TOML reader
# (libtomlplusplus3) and the rest of the toolkit come from dpkg-shlibdeps like the other libraries.

# GPL-3.0-or-later, as the plotting library it links: Debian's copyright file names the licence,
# whose whole text every Debian system holds in /usr/share/common-licenses.
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
install(FILES ${PROJECT_SOURCE_DIR}/data/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wobblix)

include(CPack)
