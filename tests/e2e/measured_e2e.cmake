# Measured data on the real program under Xvfb and openbox: imported with Ctrl+I, fitted, and
# drawn in the graph window beside a run. A picture of the fit over the data for the README:
# cmake --build <dir> --target fit-screenshot
include(${CMAKE_CURRENT_LIST_DIR}/xvfb.cmake)
wobblix_xvfb_test(measured_e2e TIMEOUT 120 SCREENSHOT fit-screenshot OF "the fit over the measured data" INTO fit.png)
