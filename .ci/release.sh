#!/bin/bash
# SPDX-License-Identifier: MIT
# The release build that the package is made from (build-release), with an
# extra size and the benchmarks; and the limits of the sizes.
. "$(dirname "$0")/lib.sh"
step "Release build with an extra size and the benchmarks, warnings as errors"
cmake -S . -B build-release -DBUILD_TESTING=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DMATICE_EXTRA=7:9 -DMATICE_BENCH=ON
cmake --build build-release -j "$jobs"
build-release/bench/gauss_bench --benchmark_filter='/(3|64)$' --benchmark_min_time=0.01

step "Sizes: the largest that an int index addresses builds, the next one is refused"
cmake -S . -B build-largest -DBUILD_TESTING=OFF -DMATICE_EXTRA=46340:46340 -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build-largest -j "$jobs" --target matice46340
if cmake -S . -B build-too-large -DBUILD_TESTING=OFF -DMATICE_EXTRA=46341:46341 > "$scratch/too_large" 2>&1; then
    echo "MATICE_EXTRA=46341:46341 was accepted"; exit 1
fi
grep -q "MATICE_EXTRA: '46341:46341'" "$scratch/too_large"
grep -q 46340 "$scratch/too_large"
