target_sources(keno_core PRIVATE
    framework/Colours.cpp
    framework/ResponseTable.cpp
    framework/SharedResponses.cpp
    framework/ScreenCatalog.cpp
    framework/RecordingDeviceContext.cpp
    framework/TextFormat.cpp
    framework/RandomSet.cpp
    framework/HeadlessWindows.cpp
)
target_sources(keno_gui PRIVATE
    framework/ImageDeviceContext.cpp
    framework/SystemFont.cpp
    framework/Artwork.cpp
    framework/ScreenWindow.cpp
    framework/WindowStack.cpp
    framework/MenuBuilder.cpp
    framework/DialogBuilder.cpp
    framework/PlotFrame.cpp
    framework/BacktestPlot.cpp
    framework/LedgerPlot.cpp
    framework/DisplayScale.cpp
)
