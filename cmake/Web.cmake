# The web build (emscripten). SDL2 comes from scripts/build-sdl2-web, passed in as
# REACHLING_SDL2_WEB; the header-only libraries come from the host's Debian packages, each
# through a folder of its own, so no host system header reaches the web compiler.
set(REACHLING_SDL2_WEB "" CACHE PATH "SDL2 built for the web by scripts/build-sdl2-web")
if(NOT EXISTS "${REACHLING_SDL2_WEB}/lib/libSDL2.a")
    message(FATAL_ERROR "REACHLING_SDL2_WEB must name the folder scripts/build-sdl2-web prints")
endif()
add_library(SDL2::SDL2 STATIC IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES
    IMPORTED_LOCATION "${REACHLING_SDL2_WEB}/lib/libSDL2.a"
    INTERFACE_INCLUDE_DIRECTORIES "${REACHLING_SDL2_WEB}/include/SDL2")

set(host_headers "${CMAKE_BINARY_DIR}/host-headers")
foreach(folder nlohmann stb)
    file(MAKE_DIRECTORY "${host_headers}")
    file(CREATE_LINK "/usr/include/${folder}" "${host_headers}/${folder}" SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${host_headers}")

# The JSON readers report bad files by catching the parser's exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The web toolchain's libc++ has coroutines only under std::experimental, which clang 14 warns
# is going away; engine/core/Coroutine.h picks the standard ones wherever they exist.
add_compile_options(-Wno-deprecated-experimental-coroutine)
