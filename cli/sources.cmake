target_sources(keno_cli PRIVATE
    cli/Failure.cpp
    cli/Subcommands.cpp
    cli/ScreenCommand.cpp
    cli/Reports.cpp
    cli/OutputFile.cpp
    cli/HistoryCommands.cpp
    cli/ImportCommand.cpp
    cli/ExportCommand.cpp
    cli/AddCommand.cpp
    cli/CheckCommand.cpp
    cli/BacktestCommand.cpp
    cli/AuditCommand.cpp
    cli/TicketsCommand.cpp
    cli/BacktestPlot.cpp
    cli/PlotFrame.cpp
)
