# SPDX-License-Identifier: MIT
# Shared part of the toolchain files: clang for the triple ${matice_triple},
# against Debian's cross libraries in /usr/${matice_triple} (packages
# libc6-dev-<arch>-cross, libstdc++-<gcc>-dev-<arch>-cross and
# libgcc-<gcc>-dev-<arch>-cross), linked by binutils-<triple>, run under
# qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${matice_processor})
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET ${matice_triple})
set(CMAKE_CROSSCOMPILING_EMULATOR ${matice_qemu} -L /usr/${matice_triple})
# Libraries and packages of the target only; programs (Python) of the host.
set(CMAKE_FIND_ROOT_PATH /usr/${matice_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
