# What a Debian system expects beside the program (the manual page, the bash completion,
# the AppStream metainfo, the copyright file and changelog), and the Debian package made of
# everything installed: `cpack -G DEB` in a build folder (scripts/package makes a Release
# build of its own for it).
set(KENO_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
set(KENO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tarlowen-keno)

# Manual pages and changelogs are installed gzipped; -n leaves out the name and time, so
# the same sources give the same package.
find_program(KENO_GZIP gzip REQUIRED)
configure_file(${CMAKE_SOURCE_DIR}/packaging/tarlowen-keno.1.in
               ${KENO_PACKAGING_DIR}/tarlowen-keno.1 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog ${KENO_PACKAGING_DIR}/changelog COPYONLY)
set(KENO_GZIPPED)
foreach(file tarlowen-keno.1 changelog)
    add_custom_command(
        OUTPUT ${KENO_PACKAGING_DIR}/${file}.gz
        COMMAND ${KENO_GZIP} -9nkf ${file}
        DEPENDS ${KENO_PACKAGING_DIR}/${file}
        WORKING_DIRECTORY ${KENO_PACKAGING_DIR}
        VERBATIM
    )
    list(APPEND KENO_GZIPPED ${KENO_PACKAGING_DIR}/${file}.gz)
endforeach()
add_custom_target(keno_packaging_files ALL DEPENDS ${KENO_GZIPPED})

install(FILES ${KENO_PACKAGING_DIR}/tarlowen-keno.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/tarlowen-keno.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME tarlowen-keno)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/org.tarlowen.keno.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${KENO_PACKAGING_DIR}/changelog.gz
        DESTINATION ${KENO_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarlowen-keno)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Tarlowen)
set(CPACK_PACKAGE_CONTACT "Tarlowen Keno Maintainers <keno@tarlowen.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "count, chart, rate and tabulate the daily keno draws")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A desktop program for people who follow the daily keno game, 20 of the numbers
1 to 70 drawn every day since April 29, 1996. It holds the whole draw history
and shows it on screens that count how often each number was drawn, chart one
number's record and its skips, rate the overdue numbers and tabulate the
numbers drawn together; new draws are entered on a screen or imported from
published results. The command line renders any screen as a picture, reports
its figures as JSON and checks a pick against the history.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # tarlowen-keno_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # Depends from dpkg-shlibdeps, never by hand
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
