# The lab on the real program under Xvfb and openbox: the menu bar, the graph window, Ctrl+Q. A
# picture of the graph window during a run for the README: cmake --build <dir> --target graph-screenshot
include(${CMAKE_CURRENT_LIST_DIR}/xvfb.cmake)
wobblix_xvfb_test(lab_e2e TIMEOUT 120 SCREENSHOT graph-screenshot OF "the graph window" INTO graph.png)
