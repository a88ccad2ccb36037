# The command line and a setup file in the real program, under Xvfb and openbox.
add_test(NAME setup_e2e COMMAND ${CMAKE_CURRENT_LIST_DIR}/setup_e2e.sh $<TARGET_FILE:Wobblix2>)
set_tests_properties(setup_e2e PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 LABELS e2e)
