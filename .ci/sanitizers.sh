#!/bin/bash
# SPDX-License-Identifier: MIT
# The programs and every test built with AddressSanitizer and
# UndefinedBehaviorSanitizer, any finding fatal.
. "$(dirname "$0")/lib.sh"
step "AddressSanitizer and UndefinedBehaviorSanitizer: programs and all tests"
cmake -S . -B build-asan -DBUILD_TESTING=ON -DMATICE_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"
