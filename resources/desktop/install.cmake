# What `cmake --install` puts in place: the program, its desktop entry, its icon in the
# hicolor theme at the usual sizes (made at build time from the 32 x 32 art, never
# blurred) and the README.
include(GNUInstallDirs)

set(KENO_ICON_SIZES 16 32 48 64 128 256)
set(KENO_ICON_DIR ${CMAKE_BINARY_DIR}/icons)

set(KENO_ICON_FILES)
foreach(size ${KENO_ICON_SIZES})
    list(APPEND KENO_ICON_FILES ${KENO_ICON_DIR}/${size}x${size}/apps/tarlowen-keno.png)
endforeach()
add_custom_command(
    OUTPUT ${KENO_ICON_FILES}
    # The tool draws no text and frees nothing at exit on purpose; a sanitized build's
    # leak report would only stop the build.
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
        $<TARGET_FILE:keno_icons> ${KENO_ICON_DIR} ${KENO_ICON_SIZES}
    DEPENDS keno_icons
    COMMENT "Drawing the icon at ${KENO_ICON_SIZES} pixels"
    VERBATIM
)
add_custom_target(keno_desktop_icons ALL DEPENDS ${KENO_ICON_FILES})

install(TARGETS tarlowen-keno RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS tarlowen-keno-window tarlowen-keno-web
        LIBRARY DESTINATION ${KENO_WINDOW_PROGRAM_DIR}
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/tarlowen-keno.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${KENO_ICON_SIZES})
    install(FILES ${KENO_ICON_DIR}/${size}x${size}/apps/tarlowen-keno.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarlowen-keno)
