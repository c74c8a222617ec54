target_sources(keno_core PRIVATE
    screens/analyses/BarChart.cpp
    screens/analyses/FrequencyAnalyzer.cpp
    screens/analyses/RegressionAnalyzer.cpp
)
