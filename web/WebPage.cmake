# The game as a web page: index.html (from shell.html), index.js, index.wasm and index.data
# (the assets). The browser's backend is compiled only here.
target_sources(engine_backend_sdl PRIVATE ${PROJECT_SOURCE_DIR}/src/engine/backend/web/WebBackend.cpp)

set_target_properties(reachling PROPERTIES OUTPUT_NAME index SUFFIX ".html")
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_property(TARGET reachling APPEND PROPERTY LINK_DEPENDS
    ${CMAKE_CURRENT_LIST_DIR}/shell.html ${CMAKE_CURRENT_LIST_DIR}/pre.js ${web_assets})
target_link_options(reachling PRIVATE
    "SHELL:--shell-file ${CMAKE_CURRENT_LIST_DIR}/shell.html"
    "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/pre.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
    -lidbfs.js
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    # Debian's emscripten has no HTML minifier.
    -sMINIFY_HTML=0)
