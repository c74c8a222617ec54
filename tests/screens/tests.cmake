keno_gtest(screens_tests
    ${CMAKE_SOURCE_DIR}/tests/screens/FrequencyAnalyzerTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/screens/RegressionAnalyzerTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/screens/RandomGeneratorTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/screens/EnterNewDataTest.cpp
)
