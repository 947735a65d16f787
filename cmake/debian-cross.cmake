# Shared by the toolchain files of Debian's Linux cross compilers: each sets
# cross_triplet (the compilers' prefix and the target tree under /usr) and
# cross_qemu (the qemu-user program for that processor), then includes this.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${cross_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${cross_triplet}-g++)

# Libraries and headers come from the target's tree only; the build's own
# tools (bash, qemu) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${cross_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# A built program is run under qemu-user where CMake runs one; a program
# that is not linked statically finds its shared libraries in the target's
# tree.
set(CMAKE_CROSSCOMPILING_EMULATOR ${cross_qemu} -L /usr/${cross_triplet})
