# The WebAssembly System Interface, which CMake 3.25 does not know: a
# program is one module, PROGRAM.wasm, run by a host such as node's WASI.
set(WASI 1)
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
