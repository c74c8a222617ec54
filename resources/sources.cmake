target_sources(keno_core PRIVATE
    resources/Menus.cpp
)
