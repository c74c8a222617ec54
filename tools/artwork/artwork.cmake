# The build-time tool that draws the logo and the icon, and their pixels compiled into the
# window layer, so the window program draws neither as it starts. The tool links only the
# framework's core (for the colours) and Qt Gui.
add_executable(keno_artwork
    ${CMAKE_SOURCE_DIR}/tools/artwork/MakeArtwork.cpp
    ${CMAKE_SOURCE_DIR}/tools/artwork/ArtworkDrawing.cpp
)
target_compile_options(keno_artwork PRIVATE ${KENO_WARNINGS})
target_include_directories(keno_artwork PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(keno_artwork PRIVATE keno_framework Qt6::Gui)
set_target_properties(keno_artwork PROPERTIES AUTOMOC OFF)

set(KENO_ARTWORK_CPP ${CMAKE_BINARY_DIR}/generated/ArtworkPixels.cpp)
add_custom_command(
    OUTPUT ${KENO_ARTWORK_CPP}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
    # As the icon tool: nothing freed at exit on purpose.
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
        $<TARGET_FILE:keno_artwork> ${KENO_ARTWORK_CPP}
    DEPENDS keno_artwork
    COMMENT "Drawing the logo and the icon"
    VERBATIM
)
target_sources(keno_window PRIVATE ${KENO_ARTWORK_CPP})
