keno_qtest(app_window_flows ${CMAKE_SOURCE_DIR}/tests/app/WindowFlowsTest.cpp)
keno_qtest(app_conj_overdue_flows ${CMAKE_SOURCE_DIR}/tests/app/ConjOverdueFlowsTest.cpp)
keno_qtest(app_single_copy ${CMAKE_SOURCE_DIR}/tests/app/SingleCopyTest.cpp)
target_compile_definitions(app_single_copy PRIVATE KENO_BINARY="$<TARGET_FILE:tarlowen-keno>")
add_dependencies(app_single_copy tarlowen-keno)
keno_qtest(app_date_flows ${CMAKE_SOURCE_DIR}/tests/app/DateFlowsTest.cpp)
keno_gtest(app_tests
    ${CMAKE_SOURCE_DIR}/tests/app/RandomSetTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/app/RegistryTest.cpp
)
add_executable(app_display_scale ${CMAKE_SOURCE_DIR}/tests/app/DisplayScaleTest.cpp)
target_compile_options(app_display_scale PRIVATE ${KENO_WARNINGS})
target_include_directories(app_display_scale PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(app_display_scale PRIVATE keno_gui GTest::gtest Qt6::Test)
target_compile_definitions(app_display_scale PRIVATE KENO_BINARY="$<TARGET_FILE:tarlowen-keno>")
add_dependencies(app_display_scale tarlowen-keno)
gtest_discover_tests(app_display_scale DISCOVERY_MODE PRE_TEST)
keno_qtest(app_skip_patterns_flows ${CMAKE_SOURCE_DIR}/tests/app/SkipPatternsFlowsTest.cpp)
keno_qtest(app_entry_flows ${CMAKE_SOURCE_DIR}/tests/app/EntryFlowsTest.cpp)
