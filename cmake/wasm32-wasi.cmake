# Build for WebAssembly (wasm32-wasi) with Debian's clang-14 and its WASI
# C library and libc++ (clang-14 lld-14 wasi-libc libc++-14-dev-wasm32
# libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32), which live under /usr
# itself, where clang finds them with no sysroot. Each program is
# PROGRAM.wasm, run by samples/wasi-run under node's WASI. The `wasm` and
# `wasm-dos` presets use this file.
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
# CMake has no platform file for WASI; ours (Platform/WASI.cmake) names the
# .wasm suffix.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})

set(CMAKE_C_COMPILER clang-14)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)

# Libraries, headers and packages come from the WASI tree only (so the
# host's GoogleTest is never taken for one); the build's own tools (bash,
# node) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/lib/wasm32-wasi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian's WASI C library carries its debug information into every program
# (160-285 KB each); the programs are shipped without it, and without the
# names and the feature list, which no engine needs (34-74 KB each, with
# the lessons' own code unoptimised, below). The -O0 is read by the driver alone,
# after the build type's -O: when it sees an optimisation level at the link
# it runs binaryen's wasm-opt, if one happens to be on the PATH, so the
# modules would differ from machine to machine.
# No -msimd128: it would make the three programs that read 3-4 KB smaller,
# but a browser without WebAssembly's SIMD (Safari before 16.4, on many a
# school tablet) would refuse every module.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,--strip-all -O0")

# The lessons' own code (each program's source file) is compiled without
# optimisation, as a learner's compiler does by default and as a debugger
# wants it: every object a lesson declares then lives in memory, and each
# statement's stores are made where it stands, as in the lesson page's
# modules (built by the page's own compiler, web/compiler/commands.mjs).
# The layer's library keeps the build type's optimisation.
set(CON_LESSON_CODE_FLAGS -O0 CACHE STRING "The compile flags of a lesson's own source file, after the build type's")

# A built program is run under node's WASI where CMake runs one.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../samples/wasi-run)
