# The packaging sources checked against the program: the bash completion as bash runs it,
# the manual page as man shows it, the metainfo and changelog. The package itself is
# checked by scripts/test (tests/packaging/check-package.sh), which builds it apart.
set(KENO_PACKAGING_TESTS ${CMAKE_SOURCE_DIR}/tests/packaging)
add_test(NAME packaging_completion
    COMMAND bash ${KENO_PACKAGING_TESTS}/completion-test.sh $<TARGET_FILE:tarlowen-keno>
            ${CMAKE_SOURCE_DIR}/packaging/tarlowen-keno.bash-completion)
add_test(NAME packaging_manpage
    COMMAND bash ${KENO_PACKAGING_TESTS}/manpage-test.sh $<TARGET_FILE:tarlowen-keno>
            ${CMAKE_BINARY_DIR}/packaging/tarlowen-keno.1)
add_test(NAME packaging_metadata
    COMMAND bash ${KENO_PACKAGING_TESTS}/metadata-test.sh $<TARGET_FILE:tarlowen-keno>
            ${CMAKE_SOURCE_DIR})
set_tests_properties(packaging_completion packaging_manpage packaging_metadata
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" SKIP_RETURN_CODE 77)
