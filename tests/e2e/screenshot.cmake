# The README's pictures against fresh ones of the start-up window under Xvfb, at scale 1 and 2;
# skipped where Xvfb is missing. A differing capture is kept in this folder for updating them.
add_test(NAME screenshot_current
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/screenshot_check.sh $<TARGET_FILE:Wobblix2>
                 ${PROJECT_SOURCE_DIR}/docs/screenshot.png ${CMAKE_CURRENT_BINARY_DIR}/screenshot-fresh.png)
add_test(NAME screenshot_current_2x
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/screenshot_check.sh $<TARGET_FILE:Wobblix2>
                 ${PROJECT_SOURCE_DIR}/docs/screenshot-2x.png ${CMAKE_CURRENT_BINARY_DIR}/screenshot-2x-fresh.png 2)
set_tests_properties(screenshot_current screenshot_current_2x PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 LABELS e2e)
