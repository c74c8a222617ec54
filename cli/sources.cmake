target_sources(keno_cli PRIVATE
    cli/Failure.cpp
    cli/Subcommands.cpp
    cli/WindowProgram.cpp
    cli/ScreenCommand.cpp
    cli/Reports.cpp
    cli/OutputPath.cpp
    cli/HistoryCommands.cpp
    cli/ImportCommand.cpp
    cli/ExportCommand.cpp
    cli/AddCommand.cpp
    cli/CheckCommand.cpp
    cli/BacktestCommand.cpp
    cli/AuditCommand.cpp
    cli/TicketsCommand.cpp
)
# What only the window program's module links: render's windows, the back-test's plot
# (the window's dialog draws it too) and downloads.
target_sources(keno_cli_window PRIVATE
    cli/window/WindowParts.cpp
    cli/window/OutputFile.cpp
    cli/window/BacktestPlot.cpp
    cli/window/PlotFrame.cpp
)
