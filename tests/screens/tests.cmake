keno_gtest(screens_tests
    ${CMAKE_SOURCE_DIR}/tests/screens/ConjunctionAnalyzerTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/screens/FrequencyAnalyzerTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/screens/OverdueChartTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/screens/RegressionAnalyzerTest.cpp
)
