# The lab on the real program under Xvfb and openbox: the menu bar, the graph window, Ctrl+Q.
add_test(NAME lab_e2e COMMAND ${CMAKE_CURRENT_LIST_DIR}/lab_e2e.sh $<TARGET_FILE:Wobblix2>)
set_tests_properties(lab_e2e PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 LABELS e2e)

# A picture of the graph window during a run for the README: cmake --build <dir> --target graph-screenshot
add_custom_target(graph-screenshot
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/lab_e2e.sh $<TARGET_FILE:Wobblix2> ${PROJECT_SOURCE_DIR}/docs/graph.png
    DEPENDS Wobblix2
    COMMENT "Screenshot of the graph window under Xvfb into docs/graph.png")
