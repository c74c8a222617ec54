keno_gtest(screens_tests
    ${CMAKE_SOURCE_DIR}/tests/screens/FrequencyAnalyzerTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/screens/RegressionAnalyzerTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/screens/FrequencyChartTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/screens/TrendGraphTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/screens/SkippingHabitTableTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/screens/PatternsTest.cpp
)
