keno_gtest(cli_tests ${CMAKE_SOURCE_DIR}/tests/cli/CliTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/cli/CalendarCliTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/cli/ChartsCliTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/cli/FileSafetyTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/cli/EntryRandomCliTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/cli/SkipPatternsCliTest.cpp)
keno_runs_program(cli_tests)
target_link_libraries(cli_tests PRIVATE Qt6::Gui)

keno_gtest(pictures_tests ${CMAKE_SOURCE_DIR}/tests/cli/PicturesTest.cpp)
keno_runs_program(pictures_tests)
target_compile_definitions(pictures_tests PRIVATE
    KENO_PICTURES_DIR="${CMAKE_SOURCE_DIR}/tests/pictures")
target_link_libraries(pictures_tests PRIVATE Qt6::Gui)

keno_gtest(history_cli_tests ${CMAKE_SOURCE_DIR}/tests/cli/HistoryCommandsTest.cpp)
keno_runs_program(history_cli_tests)
target_compile_definitions(history_cli_tests PRIVATE
    KENO_FIXTURES="${CMAKE_SOURCE_DIR}/tests/data/fixtures")

keno_gui_gtest(backtest_cli_tests ${CMAKE_SOURCE_DIR}/tests/cli/BacktestCliTest.cpp)
keno_runs_program(backtest_cli_tests)

keno_gtest(as_of_cli_tests ${CMAKE_SOURCE_DIR}/tests/cli/AsOfCliTest.cpp)
keno_runs_program(as_of_cli_tests)
keno_needs_screens(cli_tests)
keno_needs_screens(pictures_tests)
keno_needs_screens(history_cli_tests)
keno_needs_screens(backtest_cli_tests)
keno_needs_screens(as_of_cli_tests)

keno_gui_gtest(own_catalog_tests ${CMAKE_SOURCE_DIR}/tests/cli/OwnCatalogTest.cpp)
keno_needs_screens(own_catalog_tests)

keno_gui_gtest(output_file_tests ${CMAKE_SOURCE_DIR}/tests/cli/window/OutputFileTest.cpp)

keno_gtest(tickets_cli_tests ${CMAKE_SOURCE_DIR}/tests/cli/TicketsCliTest.cpp)
keno_runs_program(tickets_cli_tests)

keno_gtest(window_program_tests ${CMAKE_SOURCE_DIR}/tests/cli/WindowProgramTest.cpp)
keno_runs_program(window_program_tests)
keno_needs_screens(window_program_tests)
