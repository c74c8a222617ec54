target_sources(keno_gui PRIVATE
    cli/Cli.cpp
    cli/Reports.cpp
    cli/OutputFile.cpp
)
