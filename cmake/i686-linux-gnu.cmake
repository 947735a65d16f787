# Cross build for 32-bit x86 (i686) with Debian's i686-linux-gnu compilers
# (g++-i686-linux-gnu); its programs run under qemu-i386. The `i686` preset
# uses this file.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(cross_triplet i686-linux-gnu)
set(cross_qemu qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

# Every program is linked statically, the test programs too: qemu-i386 (7.2)
# hangs or crashes the child that glibc's fork() makes in a dynamically
# linked i386 program, and the descriptor tests fork.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
