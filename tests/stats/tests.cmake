keno_gtest(stats_tests
    ${CMAKE_SOURCE_DIR}/tests/stats/AsOfTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/stats/BacktestTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/stats/AuditTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/stats/PayoutTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/stats/TicketLedgerTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/stats/VerdictTest.cpp
)
