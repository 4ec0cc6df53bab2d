#!/bin/bash
# SPDX-License-Identifier: MIT
# The libFuzzer target, for a minute, from the seed corpus.
. "$(dirname "$0")/lib.sh"
step "Fuzzing for 60 seconds"
CXX=clang++ cmake -S . -B build-fuzz -DMATICE_FUZZ=ON -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build-fuzz -j "$jobs" --target fuzz_matice
rm -rf build-fuzz/corpus
mkdir build-fuzz/corpus
cp tests/fuzz/corpus/* build-fuzz/corpus/
build-fuzz/tests/fuzz/fuzz_matice -max_total_time=60 -max_len=1024 -artifact_prefix="$root/build-fuzz/" "$root/build-fuzz/corpus"
