# Cross build for 64-bit Arm (arm64) with Debian's aarch64-linux-gnu compilers
# (g++-aarch64-linux-gnu); its programs run under qemu-aarch64. The `arm64`
# preset uses this file.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(cross_triplet aarch64-linux-gnu)
set(cross_qemu qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
