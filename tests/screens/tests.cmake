# Every screen's tests: the files of this folder are picked up as they are added.
file(GLOB KENO_SCREEN_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/screens/*Test.cpp)
keno_gtest(screens_tests ${KENO_SCREEN_TESTS})
