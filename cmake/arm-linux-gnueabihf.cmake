# Cross build for 32-bit Arm with hardware floating point (armhf) with
# Debian's arm-linux-gnueabihf compilers (g++-arm-linux-gnueabihf); its
# programs run under qemu-arm. The `armhf` preset uses this file.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(cross_triplet arm-linux-gnueabihf)
set(cross_qemu qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
