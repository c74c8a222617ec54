keno_gtest(resources_tests
    ${CMAKE_SOURCE_DIR}/tests/resources/ResourceTablesTest.cpp
)
