keno_gtest(data_tests
    ${CMAKE_SOURCE_DIR}/tests/data/DrawStoreTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/data/DrawOccurrencesTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/data/DataFileTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/data/CalendarTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/data/DataPathTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/data/SingleCopyLockTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/data/DataFileLockTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/data/DataFileWriterTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/data/HistoryBuildTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/data/PublishedResultsTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/data/ResultRowsTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/data/ImportReportTextTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/data/HistoryCsvTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/data/PickCheckTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/data/TextTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/data/TicketsTest.cpp
)
target_compile_definitions(data_tests PRIVATE
    KENO_FIXTURES="${CMAKE_SOURCE_DIR}/tests/data/fixtures")

# Downloads from a server inside the test (its own main: a QCoreApplication for the loop).
add_executable(web_tests ${CMAKE_SOURCE_DIR}/tests/data/WebResultsTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/data/HttpResponseTest.cpp)
target_compile_options(web_tests PRIVATE ${KENO_WARNINGS})
target_include_directories(web_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(web_tests PRIVATE keno_web GTest::gtest)
keno_runs_program(web_tests)
gtest_discover_tests(web_tests DISCOVERY_MODE PRE_TEST)
