# What `cmake --install` puts where: the program with a lower-case name beside it, its desktop
# entry, icons and AppStream metainfo, the about page that the window's notice line opens, and the
# manual page of the command line.

# The reverse-DNS name the desktop entry and the metainfo share (vcl/Icon.cpp names it as well).
set(WOBBLIX_APP_ID io.github.wobblix.Wobblix)
set(WOBBLIX_DATA ${PROJECT_SOURCE_DIR}/data)
set(WOBBLIX_ICONDIR ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# window/ defines the address; without it the page would be installed where no one looks.
if(NOT DEFINED WOBBLIX_ABOUT_URL)
    set(WOBBLIX_ABOUT_URL "file://${CMAKE_INSTALL_FULL_DATADIR}/wobblix/about.html"
        CACHE STRING "Address opened by a click on the notice line of the main window")
endif()

# Installing and packaging take what the build made and build nothing themselves: cpack, run by
# the tests, must not rebuild the tree while other tests use it.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS Wobblix2 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The sweeps' engine, loaded by the first sweep; the program looks for it beside its libraries.
install(TARGETS wobblix_sweep_engine LIBRARY DESTINATION ${WOBBLIX_INSTALL_MODULE_DIR})
set_target_properties(Wobblix2 PROPERTIES INSTALL_RPATH "$ORIGIN/../${WOBBLIX_INSTALL_MODULE_DIR}")
# The name Linux users type. A relative link, so that it survives DESTDIR and packaging.
file(CREATE_LINK Wobblix2 ${PROJECT_BINARY_DIR}/wobblix SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/wobblix DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${WOBBLIX_DATA}/${WOBBLIX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The setup files' type, application/x-wobblix-setup for *.wobblix; the desktop's database takes it
# in with update-mime-database (Debian's package does that by itself).
install(FILES ${WOBBLIX_DATA}/${WOBBLIX_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${WOBBLIX_APP_ID}.xml)

install(FILES ${WOBBLIX_DATA}/icons/wobblix.svg DESTINATION ${WOBBLIX_ICONDIR}/scalable/apps)
foreach(size 32 64)
    install(FILES ${WOBBLIX_DATA}/icons/wobblix-${size}.png DESTINATION ${WOBBLIX_ICONDIR}/${size}x${size}/apps
            RENAME wobblix.png)
endforeach()

configure_file(${WOBBLIX_DATA}/${WOBBLIX_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/data/${WOBBLIX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/data/${WOBBLIX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

configure_file(${WOBBLIX_DATA}/about.html.in ${PROJECT_BINARY_DIR}/data/about.html @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/data/about.html DESTINATION ${CMAKE_INSTALL_DATADIR}/wobblix)

install(FILES ${WOBBLIX_DATA}/wobblix.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The PNG icons are drawn from the SVG and kept in the repository; after a change of the SVG:
#   cmake --build <dir> --target icons
find_program(RSVG_CONVERT rsvg-convert)
if(RSVG_CONVERT)
    add_custom_target(icons
        COMMAND ${RSVG_CONVERT} -w 32 -h 32 -o ${WOBBLIX_DATA}/icons/wobblix-32.png ${WOBBLIX_DATA}/icons/wobblix.svg
        COMMAND ${RSVG_CONVERT} -w 64 -h 64 -o ${WOBBLIX_DATA}/icons/wobblix-64.png ${WOBBLIX_DATA}/icons/wobblix.svg
        COMMENT "Drawing the PNG icons from data/icons/wobblix.svg")
endif()
