# The installed program as a desktop sees it, and its Debian package. The checks install and
# package the build tree, so they run after the build (scripts/test builds, then runs ctest).
set(WOBBLIX_STAGE ${CMAKE_CURRENT_BINARY_DIR}/installed)
set(WOBBLIX_CHECK_ENV
    WOBBLIX_CMAKE=${CMAKE_COMMAND}
    WOBBLIX_CPACK=${CMAKE_CPACK_COMMAND}
    WOBBLIX_BUILD=${PROJECT_BINARY_DIR}
    WOBBLIX_STAGE=${WOBBLIX_STAGE}
    WOBBLIX_DEB_DIR=${CMAKE_CURRENT_BINARY_DIR}/package
    WOBBLIX_PREFIX=${CMAKE_INSTALL_PREFIX}
    WOBBLIX_BINDIR=${CMAKE_INSTALL_BINDIR}
    WOBBLIX_LIBDIR=${CMAKE_INSTALL_LIBDIR}
    WOBBLIX_DATADIR=${CMAKE_INSTALL_DATADIR}
    WOBBLIX_APP_ID=${WOBBLIX_APP_ID}
    WOBBLIX_VERSION=${PROJECT_VERSION}
    WOBBLIX_ABOUT_URL=${WOBBLIX_ABOUT_URL}
    WOBBLIX_MIME_PROBE=$<TARGET_FILE:mime_probe>)

# Asks QMimeDatabase what type and icon a file name has, as a file manager on Qt would.
add_executable(mime_probe ${CMAKE_CURRENT_LIST_DIR}/../desktop/MimeProbe.cpp)
target_link_libraries(mime_probe PRIVATE Qt6::Core)

# cmake --install into a stage of its own, then what the desktop reads from it.
add_test(NAME install_stage COMMAND ${CMAKE_CURRENT_LIST_DIR}/install_check.sh stage)
set_tests_properties(install_stage PROPERTIES FIXTURES_SETUP installed)
foreach(check files desktop metainfo mime)
    add_test(NAME install_${check} COMMAND ${CMAKE_CURRENT_LIST_DIR}/install_check.sh ${check})
    set_tests_properties(install_${check} PROPERTIES FIXTURES_REQUIRED installed)
endforeach()
set_tests_properties(install_stage install_files install_desktop install_metainfo install_mime PROPERTIES
    ENVIRONMENT "${WOBBLIX_CHECK_ENV}" LABELS install TIMEOUT 60 SKIP_RETURN_CODE 77)

# The installed program, started the way its menu entry starts it.
add_test(NAME install_e2e COMMAND ${CMAKE_CURRENT_LIST_DIR}/installed_e2e.sh
    ${WOBBLIX_STAGE} ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_DATADIR} ${WOBBLIX_APP_ID})
set_tests_properties(install_e2e PROPERTIES FIXTURES_REQUIRED installed LABELS "install;e2e" TIMEOUT 120
    SKIP_RETURN_CODE 77)

# cpack -G DEB, then the package's fields and files, and whether apt can install it.
add_test(NAME deb_build COMMAND ${CMAKE_CURRENT_LIST_DIR}/deb_check.sh build)
set_tests_properties(deb_build PROPERTIES FIXTURES_SETUP deb)
foreach(check info contents installable)
    add_test(NAME deb_${check} COMMAND ${CMAKE_CURRENT_LIST_DIR}/deb_check.sh ${check})
    set_tests_properties(deb_${check} PROPERTIES FIXTURES_REQUIRED deb)
endforeach()
set_tests_properties(deb_build deb_info deb_contents deb_installable PROPERTIES
    ENVIRONMENT "${WOBBLIX_CHECK_ENV}" LABELS package TIMEOUT 120 SKIP_RETURN_CODE 77)

# The icon the program sets on its windows, headless.
wobblix_gui_test(test_desktop desktop vcl)
if(TARGET test_desktop)
    target_compile_definitions(test_desktop PRIVATE WOBBLIX_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
    target_link_libraries(test_desktop PRIVATE Qt6::Gui)
endif()
