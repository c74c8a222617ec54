target_sources(keno_core PRIVATE
    app/ScreenRegistry.cpp
    app/RandomSet.cpp
)
target_sources(keno_gui PRIVATE
    app/Application.cpp
    app/DisplayScale.cpp
)
