keno_gtest(resources_tests
    ${CMAKE_SOURCE_DIR}/tests/resources/ResourceTablesTest.cpp
)
keno_needs_screens(resources_tests)
