target_sources(keno_core PRIVATE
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
    data/ImportCheck.cpp
    data/ImportReportText.cpp
    data/HistoryCsv.cpp
    data/PublishedResults.cpp
    data/HistoryTransfer.cpp
    data/PickCheck.cpp
    data/StandardStreams.cpp
    data/Text.cpp
    data/WholeFile.cpp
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
target_sources(keno_core PRIVATE ${KENO_BUILTIN_DRAWS_CPP})
