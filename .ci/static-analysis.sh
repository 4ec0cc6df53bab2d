#!/bin/bash
# SPDX-License-Identifier: MIT
# Formatting, cppcheck and clang-tidy on the sources.
. "$(dirname "$0")/lib.sh"
sources=(src/matice.cpp src/matice.h tests/matice_test.cpp tests/cxx_runtime.cpp tests/e2e/stand_in.cpp
         tests/fuzz/fuzz_matice.cpp bench/gauss_bench.cpp tests/cost/plain.c)

# One pinned version: another major version formats some constructs otherwise.
step "Formatting (clang-format-19)"
clang-format-19 --dry-run --Werror "${sources[@]}"

step "cppcheck"
cppcheck --enable=warning,style,performance,portability --error-exitcode=1 --inline-suppr --quiet \
    --std=c++17 --language=c++ -DVELIKOST_MATICE=3 -DMAX_VELIKOST=9 src/

step "clang-tidy"
cmake -S . -B build-tidy -DBUILD_TESTING=OFF >/dev/null
clang-tidy -p build-tidy --quiet src/matice.cpp
