# Pause, resume and Save Results As in the real program under Xvfb and openbox; two runs at the
# real-time pace take some 40 s.
add_test(NAME pause_save_e2e COMMAND ${CMAKE_CURRENT_LIST_DIR}/pause_save_e2e.sh $<TARGET_FILE:Wobblix2>)
set_tests_properties(pause_save_e2e PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240 LABELS e2e)

# A picture of the energy window of a paused run for the README: cmake --build <dir> --target energy-screenshot
add_custom_target(energy-screenshot
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/pause_save_e2e.sh $<TARGET_FILE:Wobblix2> ${PROJECT_SOURCE_DIR}/docs/energy.png
    DEPENDS Wobblix2
    COMMENT "Screenshot of the energy window under Xvfb into docs/energy.png")
