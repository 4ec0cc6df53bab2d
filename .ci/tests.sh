#!/bin/bash
# SPDX-License-Identifier: MIT
# The README's test command on a fresh default build (./build); then the
# cases that need root once more as root in name only, in a user namespace
# that maps root alone, as rootless builders run: there they must skip.
. "$(dirname "$0")/lib.sh"
step "Tests (the README's command, on a fresh default build)"
rm -rf build
cmake -S . -B build -DBUILD_TESTING=ON && cmake --build build -j && ctest --test-dir build -j"$(nproc)" --output-on-failure

step "As root in name only (unshare -r): the cases that need another user skip"
if ! unshare -r true 2>/dev/null; then
    echo "no user namespace can be made here (a chroot?): not checked"
    exit 0
fi
unshare -r ctest --test-dir build -j "$jobs" --output-on-failure -L 'e2e|valgrind' | tee "$scratch/log"
grep -Eq 'e2e\.matice3_input_unreadable .*Skipped' "$scratch/log"
