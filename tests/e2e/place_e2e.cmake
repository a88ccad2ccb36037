# Where the lab's windows open on screens of several sizes and at scale 2, under Xvfb and openbox.
include(${CMAKE_CURRENT_LIST_DIR}/xvfb.cmake)
set(script ${CMAKE_CURRENT_LIST_DIR}/place_e2e.sh)
add_test(NAME place_e2e COMMAND ${script} $<TARGET_FILE:Wobblix2>)
set_tests_properties(place_e2e PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180 LABELS e2e)
