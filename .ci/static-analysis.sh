#!/bin/bash
# SPDX-License-Identifier: MIT
# Formatting, cppcheck and clang-tidy on the sources, as
# tests/static_analysis.sh makes them: the contributors' workflow runs the
# same script, and the self-test shows each failing on inputs that must fail.
. "$(dirname "$0")/lib.sh"
step "Formatting (clang-format-19)"
formatted

step "cppcheck"
cppcheck_clean

step "clang-tidy"
cmake -S . -B build-tidy -DBUILD_TESTING=OFF >/dev/null
tidy_clean build-tidy
