#!/bin/bash
# SPDX-License-Identifier: MIT
# Formatting, cppcheck and clang-tidy on the sources, with the options in
# lib.sh, which the self-test shows failing on inputs that must fail.
. "$(dirname "$0")/lib.sh"
sources=(src/matice.cpp src/matice.h tests/matice_test.cpp tests/cxx_runtime.cpp tests/e2e/stand_in.cpp
         tests/fuzz/fuzz_matice.cpp bench/gauss_bench.cpp tests/cost/plain.c)

step "Formatting (clang-format-19)"
formatted "${sources[@]}"

step "cppcheck"
cppcheck_clean src/

step "clang-tidy"
cmake -S . -B build-tidy -DBUILD_TESTING=OFF >/dev/null
tidy_clean build-tidy src/matice.cpp
