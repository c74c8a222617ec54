keno_gtest(cli_tests ${CMAKE_SOURCE_DIR}/tests/cli/CliTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/cli/CalendarCliTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/cli/ChartsCliTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/cli/FileSafetyTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/cli/EntryRandomCliTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/cli/SkipPatternsCliTest.cpp)
target_compile_definitions(cli_tests PRIVATE KENO_BINARY="$<TARGET_FILE:tarlowen-keno>")
add_dependencies(cli_tests tarlowen-keno)
target_link_libraries(cli_tests PRIVATE Qt6::Gui)

keno_gtest(pictures_tests ${CMAKE_SOURCE_DIR}/tests/cli/PicturesTest.cpp)
target_compile_definitions(pictures_tests PRIVATE KENO_BINARY="$<TARGET_FILE:tarlowen-keno>"
    KENO_PICTURES_DIR="${CMAKE_SOURCE_DIR}/tests/pictures")
add_dependencies(pictures_tests tarlowen-keno)
target_link_libraries(pictures_tests PRIVATE Qt6::Gui)

keno_gtest(history_cli_tests ${CMAKE_SOURCE_DIR}/tests/cli/HistoryCommandsTest.cpp)
target_compile_definitions(history_cli_tests PRIVATE KENO_BINARY="$<TARGET_FILE:tarlowen-keno>"
    KENO_FIXTURES="${CMAKE_SOURCE_DIR}/tests/data/fixtures")
add_dependencies(history_cli_tests tarlowen-keno)

keno_gui_gtest(backtest_cli_tests ${CMAKE_SOURCE_DIR}/tests/cli/BacktestCliTest.cpp)
target_compile_definitions(backtest_cli_tests PRIVATE KENO_BINARY="$<TARGET_FILE:tarlowen-keno>")
add_dependencies(backtest_cli_tests tarlowen-keno)

keno_gtest(as_of_cli_tests ${CMAKE_SOURCE_DIR}/tests/cli/AsOfCliTest.cpp)
target_compile_definitions(as_of_cli_tests PRIVATE KENO_BINARY="$<TARGET_FILE:tarlowen-keno>")
add_dependencies(as_of_cli_tests tarlowen-keno)
keno_needs_screens(cli_tests)
keno_needs_screens(pictures_tests)
keno_needs_screens(history_cli_tests)
keno_needs_screens(backtest_cli_tests)
keno_needs_screens(as_of_cli_tests)

keno_gui_gtest(own_catalog_tests ${CMAKE_SOURCE_DIR}/tests/cli/OwnCatalogTest.cpp)
keno_needs_screens(own_catalog_tests)

keno_gui_gtest(output_file_tests ${CMAKE_SOURCE_DIR}/tests/cli/OutputFileTest.cpp)

keno_gtest(tickets_cli_tests ${CMAKE_SOURCE_DIR}/tests/cli/TicketsCliTest.cpp)
target_compile_definitions(tickets_cli_tests PRIVATE KENO_BINARY="$<TARGET_FILE:tarlowen-keno>")
add_dependencies(tickets_cli_tests tarlowen-keno)
