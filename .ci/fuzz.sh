#!/bin/bash
# SPDX-License-Identifier: MIT
# The libFuzzer target, for 30 seconds, from the seed corpus. Each run
# writes and reads its files in a directory under TMPDIR: in memory where
# /dev/shm can hold it, where it runs far more often than on a disk.
. "$(dirname "$0")/lib.sh"
step "Fuzzing for 30 seconds"
CXX=clang++ cmake -S . -B build-fuzz -DMATICE_FUZZ=ON -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build-fuzz -j "$jobs" --target fuzz_matice
rm -rf build-fuzz/corpus
mkdir build-fuzz/corpus
cp tests/fuzz/corpus/* build-fuzz/corpus/
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
build-fuzz/tests/fuzz/fuzz_matice -max_total_time=30 -max_len=1024 -artifact_prefix="$root/build-fuzz/" "$root/build-fuzz/corpus"
