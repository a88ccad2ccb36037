# scripts/run end to end: it builds a Release tree of its own, so it takes minutes; skipped where
# Xvfb is missing.
add_test(NAME run_script
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_script_check.sh ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/run-build)
set_tests_properties(run_script PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 1200 LABELS "e2e;install")
