# SPDX-License-Identifier: MIT
# 64-bit ARM (Debian arm64).
set(matice_triple aarch64-linux-gnu)
set(matice_processor aarch64)
set(matice_qemu qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/clang-cross.cmake)
