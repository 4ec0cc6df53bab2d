# SPDX-License-Identifier: MIT
# IBM Z, big-endian (Debian s390x).
set(matice_triple s390x-linux-gnu)
set(matice_processor s390x)
set(matice_qemu qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/clang-cross.cmake)
