#!/bin/bash
# SPDX-License-Identifier: MIT
# The release build that the package is made from (build-release), with an
# extra size and the benchmarks, and the default hardening on its every
# compile line and in its programs, also where only CPPFLAGS are given; a
# build without GoogleTest; and the largest size.
. "$(dirname "$0")/lib.sh"
step "Release build with an extra size and the benchmarks, warnings as errors"
# No flags given, as a user builds: the project's own hardening.
cmake -S . -B build-release -DBUILD_TESTING=OFF \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DMATICE_EXTRA=$release_extra -DMATICE_BENCH=ON
cmake --build build-release -j "$jobs"
build-release/bench/gauss_bench --benchmark_filter='/(3|64)$' --benchmark_min_time=0.01

step "The default hardening: the last word on every compile line, and in the programs"
# What the programs can show (position independence, the stack protector,
# fortification, relro, immediate binding, control-flow protection where the
# start files carry its note) hardening-check finds; the compile lines
# decide the rest.
hardening=(-fstack-protector-strong -fstack-clash-protection -D_FORTIFY_SOURCE=2)
case $(dpkg --print-architecture) in
amd64 | i386) hardening+=(-fcf-protection) ;;
arm64) hardening+=(-mbranch-protection=standard) ;;
esac
for flag in "${hardening[@]}"; do
    decided_on_every_compile_line "$flag" build-release/compile_commands.json
done
echo "the last word on every compile line: ${hardening[*]}"
programs_hardened $(printf 'build-release/%s\n' "${shipped[@]%%:*}")

step "CPPFLAGS alone, which CMake never takes: the project's own hardening, as with no flags"
rm -rf build-cppflags
CPPFLAGS=-DNDEBUG cmake -S . -B build-cppflags -DBUILD_TESTING=OFF \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON > /dev/null
cmake --build build-cppflags -j "$jobs" --target matice3 > /dev/null
for flag in "${hardening[@]}"; do
    decided_on_every_compile_line "$flag" build-cppflags/compile_commands.json
done
programs_hardened build-cppflags/matice3

step "Without GoogleTest: the programs alone, and configure says why"
cmake -S . -B build-no-gtest -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    > "$scratch/no_gtest" 2>&1 || { cat "$scratch/no_gtest"; exit 1; }
no_warnings "$scratch/no_gtest" no-gtest
grep -F "matice: tests not built: they need GoogleTest" "$scratch/no_gtest" ||
    { echo "configure without GoogleTest did not say that the tests are not built"; exit 1; }
cmake --build build-no-gtest -j "$jobs"
only_the_programs_built build-no-gtest

# What configure refuses, the next size too, tests/extra_sizes.sh judges.
step "Sizes: the largest that an int index addresses builds, and runs where its block is not needed"
cmake -S . -B build-largest -DBUILD_TESTING=OFF -DMATICE_EXTRA=46340:46340 -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build-largest -j "$jobs" --target matice46340
# Its block does not fit a test run; a run without gaus.txt does.
bash tests/e2e/sized_cases.sh matice46340 46340 46340 "$scratch/cases"
for case in "$scratch"/cases/*; do
    bash tests/e2e/run_case.sh "$root/build-largest" "$case"
done
