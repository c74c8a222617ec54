# The build-time tool that draws the program's icon at the installed sizes. It draws
# through the window layer, so it stands above framework/ like the program itself.
add_executable(keno_icons
    ${CMAKE_SOURCE_DIR}/tools/icons/MakeIcons.cpp
    ${CMAKE_SOURCE_DIR}/tools/icons/IconScaling.cpp
)
target_compile_options(keno_icons PRIVATE ${KENO_WARNINGS})
target_include_directories(keno_icons PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(keno_icons PRIVATE keno_gui)
