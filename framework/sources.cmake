# The screen framework in two parts, each picked up from its folder: core/ knows no window
# system (catalog, responses, reports, drawing interface, the windows without a display);
# window/ is the Qt window layer over it.
file(GLOB KENO_FRAMEWORK_CORE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/framework/core/*.cpp)
target_sources(keno_framework PRIVATE ${KENO_FRAMEWORK_CORE_SOURCES})
file(GLOB KENO_FRAMEWORK_WINDOW_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/framework/window/*.cpp)
target_sources(keno_window PRIVATE ${KENO_FRAMEWORK_WINDOW_SOURCES})
