keno_gtest(data_tests
    ${CMAKE_SOURCE_DIR}/tests/data/DrawStoreTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/data/DataFileTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/data/CalendarTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/data/DataPathTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/data/SingleCopyLockTest.cpp
)
