# A close request during a save that fails, in the real program under Xvfb and openbox: the save's
# error box comes first, then the close ends the program.
add_test(NAME close_save_e2e COMMAND ${CMAKE_CURRENT_LIST_DIR}/close_save_e2e.sh $<TARGET_FILE:Wobblix2>)
set_tests_properties(close_save_e2e PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 LABELS e2e)
