add_executable(crash_saver ${CMAKE_SOURCE_DIR}/tests/crash/CrashSaver.cpp)
target_compile_options(crash_saver PRIVATE ${KENO_WARNINGS})
target_include_directories(crash_saver PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(crash_saver PRIVATE keno_core)

keno_gtest(crash_safety_tests ${CMAKE_SOURCE_DIR}/tests/crash/CrashSafetyTest.cpp)
target_compile_definitions(crash_safety_tests PRIVATE KENO_CRASH_SAVER="$<TARGET_FILE:crash_saver>"
    KENO_BINARY="$<TARGET_FILE:tarlowen-keno>")
add_dependencies(crash_safety_tests crash_saver tarlowen-keno)
keno_needs_screens(crash_safety_tests)
