#!/bin/bash
# SPDX-License-Identifier: MIT
# The programs and every test built with AddressSanitizer and
# UndefinedBehaviorSanitizer, any finding fatal (the options that the
# build gives its tests), with the release build's extra size; stand-ins
# with a read past their block and with undefined behaviour must fail
# there.
. "$(dirname "$0")/lib.sh"
step "AddressSanitizer and UndefinedBehaviorSanitizer: programs and all tests"
cmake -S . -B build-asan -DBUILD_TESTING=ON -DMATICE_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMATICE_EXTRA=$release_extra -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build-asan -j "$jobs"
ctest_skipping "$(cases_with no_sanitizers e2e)" --test-dir build-asan --output-on-failure -j "$jobs"
all_cases_ran "$scratch/ctest.log" e2e sanitizer
passed e2e.harness_sanitizers_catch_faults "$scratch/ctest.log" sanitizer
