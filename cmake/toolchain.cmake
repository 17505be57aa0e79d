# How everything is compiled and where the products go.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# The game finds its resources at this place relative to bin/, built or installed.
set(ZELU_RESOURCES ${PROJECT_BINARY_DIR}/share/zelu-pizza)

# Most code runs once per touch; the folders with hot loops raise the level themselves.
add_compile_options(-O1 -Wall -Wextra -Werror -Wno-missing-field-initializers)
add_link_options(LINKER:--as-needed)

set(ZELU_SANITIZE "" CACHE STRING "Sanitizers to build with, as given to -fsanitize")
if(ZELU_SANITIZE)
    add_compile_options(-g1 -fsanitize=${ZELU_SANITIZE} -fno-sanitize-recover=all)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options(-Wno-maybe-uninitialized)
    endif()
    add_link_options(-fsanitize=${ZELU_SANITIZE})
endif()
# Runs a tool of the build during the build. Sanitized, it takes the tests' suppressions for system libraries.
set(ZELU_RUN_TOOL "")
if(ZELU_SANITIZE)
    set(ZELU_RUN_TOOL ${CMAKE_COMMAND} -E env LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp
        TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/tsan.supp)
endif()

option(ZELU_FUZZ "Build the fuzz targets (needs clang); all code is instrumented for the fuzzer" OFF)
if(ZELU_FUZZ)
    # Clang cannot place the function-type checks beside the coverage counters of a coroutine.
    add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize=function)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Relative paths let every checkout share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
