# The end-to-end scripts that drive the real program under Xvfb and openbox (xvfb.sh), each run
# as a test and again by a target that keeps a picture for the README.
include_guard(GLOBAL)

# wobblix_xvfb_test(NAME TIMEOUT seconds SCREENSHOT target OF "what it shows" INTO picture):
# the test NAME runs NAME.sh on the program; the target runs it keeping docs/<picture>.
function(wobblix_xvfb_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT;SCREENSHOT;OF;INTO" "")
    set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${name}.sh)
    add_test(NAME ${name} COMMAND ${script} $<TARGET_FILE:Wobblix2>)
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT ${arg_TIMEOUT} LABELS e2e)
    add_custom_target(${arg_SCREENSHOT}
        COMMAND ${script} $<TARGET_FILE:Wobblix2> ${PROJECT_SOURCE_DIR}/docs/${arg_INTO}
        DEPENDS Wobblix2
        COMMENT "Screenshot of ${arg_OF} under Xvfb into docs/${arg_INTO}")
endfunction()
