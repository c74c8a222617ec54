keno_gui_gtest(install_tests ${CMAKE_SOURCE_DIR}/tests/install/InstallTest.cpp)
target_compile_definitions(install_tests PRIVATE
    KENO_CMAKE="${CMAKE_COMMAND}" KENO_BUILD_DIR="${CMAKE_BINARY_DIR}"
    KENO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(install_tests tarlowen-keno keno_desktop_icons keno_packaging_files)
keno_needs_screens(install_tests)
