target_sources(keno_resources PRIVATE
    resources/Menus.cpp
)
