# The real program under Xvfb and openbox, driven with xdotool; skipped where Xvfb is missing. The
# same run keeps a picture of the window for the README: cmake --build <dir> --target screenshot
include(${CMAKE_CURRENT_LIST_DIR}/xvfb.cmake)
wobblix_xvfb_test(window_e2e TIMEOUT 120 SCREENSHOT screenshot OF "the main window" INTO screenshot.png)
