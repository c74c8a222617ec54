# The back-test, the audit and the history as of a draw: standard C++ on the draw store.
# p-values come from Boost.Math's distributions (header only).
find_package(Boost 1.71 REQUIRED)
target_sources(keno_stats PRIVATE
    stats/AsOf.cpp
    stats/Audit.cpp
    stats/AuditReport.cpp
    stats/Backtest.cpp
    stats/BacktestLines.cpp
    stats/BacktestReport.cpp
    stats/Chance.cpp
    stats/ChiSquare.cpp
    stats/Paytable.cpp
)
target_link_libraries(keno_stats PRIVATE Boost::headers)
