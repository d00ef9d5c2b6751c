include(GoogleTest OPTIONAL)

# Each engine module and game subsystem is a static library of the sources in its folder,
# so a module builds and tests on its own while its neighbours are being worked on.
function(reachling_module target folder)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# One test executable per folder of tests, registered with CTest case by case.
function(reachling_tests target folder)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${target} ${sources})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_options(${target} PRIVATE ${REACHLING_CHECK_CODE_OPTIONS})
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
    target_compile_definitions(${target} PRIVATE
        REACHLING_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        REACHLING_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
    # The temporary folder is the build's own, so test runs of other builds and checkouts on
    # the machine never meet in /tmp.
    set(temp ${PROJECT_BINARY_DIR}/tmp)
    file(MAKE_DIRECTORY ${temp})
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT
        "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy;TMPDIR=${temp};TEST_TMPDIR=${temp}")
endfunction()
