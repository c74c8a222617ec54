keno_gtest(data_tests
    ${CMAKE_SOURCE_DIR}/tests/data/DrawStoreTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/data/DrawOccurrencesTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/data/DataFileTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/data/CalendarTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/data/DataPathTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/data/SingleCopyLockTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/data/DataFileLockTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/data/HistoryBuildTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/data/PublishedResultsTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/data/ResultRowsTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/data/ImportReportTextTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/data/HistoryCsvTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/data/PickCheckTest.cpp
)
target_compile_definitions(data_tests PRIVATE
    KENO_FIXTURES="${CMAKE_SOURCE_DIR}/tests/data/fixtures")
