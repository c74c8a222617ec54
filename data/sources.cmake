target_sources(keno_data PRIVATE
    data/DrawStore.cpp
    data/DrawOccurrences.cpp
    data/DataFile.cpp
    data/AtomicFile.cpp
    data/Calendar.cpp
    data/DataPath.cpp
    data/SingleCopyLock.cpp
    data/LockFile.cpp
    data/DataFileLock.cpp
    data/DataFileWriter.cpp
    data/DrawDays.cpp
    data/HistoryBuild.cpp
    data/PublishedDates.cpp
    data/ResultRows.cpp
    data/JsonResults.cpp
    data/ImportCheck.cpp
    data/ImportReportText.cpp
    data/HistoryCsv.cpp
    data/PublishedResults.cpp
    data/HistoryTransfer.cpp
    data/PickCheck.cpp
    data/Paytable.cpp
    data/Tickets.cpp
    data/StandardStreams.cpp
    data/Text.cpp
    data/WholeFile.cpp
    data/History.cpp
)

# The built-in draws are compiled in from resources/builtin_draws.bin.
set(KENO_BUILTIN_DRAWS_BIN ${CMAKE_SOURCE_DIR}/resources/builtin_draws.bin)
set(KENO_BUILTIN_DRAWS_CPP ${CMAKE_BINARY_DIR}/generated/BuiltinDraws.cpp)
add_custom_command(
    OUTPUT ${KENO_BUILTIN_DRAWS_CPP}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
    COMMAND ${CMAKE_COMMAND}
        -DINPUT=${KENO_BUILTIN_DRAWS_BIN}
        -DOUTPUT=${KENO_BUILTIN_DRAWS_CPP}
        -DSYMBOL=BuiltInDraws
        -P ${CMAKE_SOURCE_DIR}/resources/EmbedBytes.cmake
    DEPENDS ${KENO_BUILTIN_DRAWS_BIN} ${CMAKE_SOURCE_DIR}/resources/EmbedBytes.cmake
    COMMENT "Embedding the built-in draws"
    VERBATIM
)
target_sources(keno_data PRIVATE ${KENO_BUILTIN_DRAWS_CPP})

# Downloads of published results (Qt Network), kept apart so that only what downloads links
# it: the downloads' module (WebMain.cpp), which the command line's import of an address and
# the window's Update from the Web load through data/WebModule.h, and the tests.
find_package(Qt6 REQUIRED COMPONENTS Network)
add_library(keno_web STATIC data/WebResults.cpp data/HttpResponse.cpp)
target_compile_options(keno_web PRIVATE ${KENO_WARNINGS})
target_link_libraries(keno_web PUBLIC keno_data Qt6::Network)
target_link_libraries(keno_gui INTERFACE keno_web)
target_sources(keno_data PRIVATE data/WebModule.cpp)
target_link_libraries(keno_data PUBLIC ${CMAKE_DL_LIBS})
