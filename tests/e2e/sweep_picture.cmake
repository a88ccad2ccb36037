# The sweep window's picture for the README, offscreen: cmake --build <dir> --target sweep-screenshot
add_executable(sweep_picture ${CMAKE_CURRENT_LIST_DIR}/SweepPicture.cpp)
target_link_libraries(sweep_picture PRIVATE lab_attach lab window spring vcl Qt6::Widgets)
add_custom_target(sweep-screenshot
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:sweep_picture>
            ${PROJECT_SOURCE_DIR}/docs/sweep.png
    DEPENDS sweep_picture
    COMMENT "Picture of the sweep window, offscreen, into docs/sweep.png")
