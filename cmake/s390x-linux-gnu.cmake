# Cross build for IBM Z (s390x), a big-endian machine with Debian's
# s390x-linux-gnu compilers (g++-s390x-linux-gnu); its programs run under
# qemu-s390x. The `s390x` preset uses this file.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(cross_triplet s390x-linux-gnu)
set(cross_qemu qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
