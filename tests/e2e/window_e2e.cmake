# The real program under Xvfb and openbox, driven with xdotool; skipped where Xvfb is missing.
add_test(NAME window_e2e COMMAND ${CMAKE_CURRENT_LIST_DIR}/window_e2e.sh $<TARGET_FILE:Wobblix2>)
set_tests_properties(window_e2e PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 LABELS e2e)

# The same run, keeping a picture of the window for the README: cmake --build <dir> --target screenshot
add_custom_target(screenshot
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/window_e2e.sh $<TARGET_FILE:Wobblix2> ${PROJECT_SOURCE_DIR}/docs/screenshot.png
    DEPENDS Wobblix2
    COMMENT "Screenshot of the main window under Xvfb into docs/screenshot.png")
