# The game as a web page: index.html (from shell.html), index.js, index.wasm and index.data
# (the assets). The browser's backend is compiled only here.
target_sources(engine_backend_sdl PRIVATE ${PROJECT_SOURCE_DIR}/src/engine/backend/web/WebBackend.cpp)

set_target_properties(reachling PROPERTIES OUTPUT_NAME index SUFFIX ".html")
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)

# The page carries its own fonts: each face cut down to the characters the game's data shows.
find_program(REACHLING_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(web_fonts ${CMAKE_CURRENT_BINARY_DIR}/web-fonts)
add_custom_command(OUTPUT ${web_fonts}.stamp
    COMMAND ${REACHLING_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/pack_fonts.py
        ${PROJECT_SOURCE_DIR}/assets ${web_fonts}
    COMMAND ${CMAKE_COMMAND} -E touch ${web_fonts}.stamp
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/pack_fonts.py ${web_assets}
    COMMENT "Packing the web page's fonts")
add_custom_target(web_fonts DEPENDS ${web_fonts}.stamp)
add_dependencies(reachling web_fonts)

set_property(TARGET reachling APPEND PROPERTY LINK_DEPENDS
    ${CMAKE_CURRENT_LIST_DIR}/shell.html ${CMAKE_CURRENT_LIST_DIR}/pre.js
    ${CMAKE_CURRENT_LIST_DIR}/runtime_functions.txt ${web_assets}
    ${web_fonts}.stamp)
target_link_options(reachling PRIVATE
    "SHELL:--shell-file ${CMAKE_CURRENT_LIST_DIR}/shell.html"
    "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/pre.js"
    "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/assets/fonts/*"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${web_fonts}@/assets/fonts"
    -lidbfs.js
    # SDL's browser audio calls these runtime functions from its inline scripts.
    "SHELL:-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/runtime_functions.txt"
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    # Debian's emscripten has no HTML minifier.
    -sMINIFY_HTML=0)
