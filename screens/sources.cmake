# Every screen's module: the files of its folder are picked up as they are added.
file(GLOB_RECURSE KENO_SCREEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/screens/*.cpp)
target_sources(keno_screens PRIVATE ${KENO_SCREEN_SOURCES})
