target_sources(keno_core PRIVATE
    screens/analyses/FrequencyAnalyzer.cpp
    screens/analyses/RegressionAnalyzer.cpp
    screens/random/RandomGenerator.cpp
    screens/entry/EnterNewData.cpp
)
