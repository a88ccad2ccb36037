# The README's picture against a fresh one of the start-up window under Xvfb; skipped where Xvfb
# is missing. After a change of the look: cmake --build <dir> --target screenshot
add_test(NAME screenshot_current
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/screenshot_check.sh $<TARGET_FILE:Wobblix2>
                 ${PROJECT_SOURCE_DIR}/docs/screenshot.png ${CMAKE_CURRENT_BINARY_DIR}/screenshot-fresh.png)
set_tests_properties(screenshot_current PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 LABELS e2e)
