# Pause, resume and Save Results As in the real program under Xvfb and openbox; two runs at the
# real-time pace take some 40 s. A picture of the energy window of a paused run for the README:
# cmake --build <dir> --target energy-screenshot
include(${CMAKE_CURRENT_LIST_DIR}/xvfb.cmake)
wobblix_xvfb_test(pause_save_e2e TIMEOUT 240 SCREENSHOT energy-screenshot OF "the energy window" INTO energy.png)
