target_sources(keno_core PRIVATE
    screens/analyses/FrequencyAnalyzer.cpp
    screens/analyses/RegressionAnalyzer.cpp
)
target_sources(keno_core PRIVATE
    screens/dates/CalendarPanel.cpp
    screens/dates/DateSelection.cpp
)
