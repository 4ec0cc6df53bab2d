#!/bin/bash
# SPDX-License-Identifier: MIT
# A build by hand with Debian's flags as dh gives them: CPPFLAGS folded into
# CFLAGS and CXXFLAGS as dh folds them (CMake reads no CPPFLAGS), the build
# type None, so that no build type adds flags of its own; with the release
# build's extra size.
. "$(dirname "$0")/lib.sh"
step "Debian's build flags, by hand, warnings as errors: end-to-end cases and the model comparison"
(eval "$(dpkg-buildflags --export=sh)" && export CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS" &&
    cmake -S . -B build-debian-flags -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=ON -DMATICE_EXTRA=$release_extra \
        -DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
cmake --build build-debian-flags -j "$jobs"
ctest_skipping "" --test-dir build-debian-flags --output-on-failure -j "$jobs" -L 'e2e|model'
once_on_every_compile_line "$(cppflags_word)" build-debian-flags/compile_commands.json
all_cases_ran "$scratch/ctest.log" e2e debian-flags
passed e2e.programs_load_only_the_c_library "$scratch/ctest.log" debian-flags
