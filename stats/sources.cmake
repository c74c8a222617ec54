# The back-test, the audit and the history as of a draw: standard C++ on the draw store.
# p-values come from Boost.Math's distributions, the total paid's distribution from Eigen's
# Fourier transform (both header only).
find_package(Boost 1.71 REQUIRED)
find_package(Eigen3 3.3 REQUIRED NO_MODULE)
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
    stats/Payout.cpp
    stats/TicketLedger.cpp
    stats/TicketLedgerReport.cpp
)
target_link_libraries(keno_stats PRIVATE Boost::headers Eigen3::Eigen)
