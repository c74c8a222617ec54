target_sources(keno_gui PRIVATE
    cli/Cli.cpp
    cli/Reports.cpp
    cli/OutputFile.cpp
    cli/HistoryCommands.cpp
    cli/ImportCommand.cpp
    cli/ExportCommand.cpp
    cli/AddCommand.cpp
    cli/CheckCommand.cpp
    cli/BacktestCommand.cpp
    cli/AuditCommand.cpp
)
