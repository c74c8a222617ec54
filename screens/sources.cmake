target_sources(keno_core PRIVATE
    screens/analyses/BarChart.cpp
    screens/analyses/ConjunctionAnalyzer.cpp
    screens/analyses/FrequencyAnalyzer.cpp
    screens/analyses/OverdueChart.cpp
    screens/analyses/RegressionAnalyzer.cpp
    screens/dates/FrequencyChart.cpp
    screens/dates/TrendGraph.cpp
    screens/analyses/SkippingHabitTable.cpp
    screens/analyses/Patterns.cpp
    screens/random/RandomGenerator.cpp
    screens/entry/EnterNewData.cpp
)
target_sources(keno_core PRIVATE
    screens/dates/CalendarPanel.cpp
    screens/dates/DateSelection.cpp
)
