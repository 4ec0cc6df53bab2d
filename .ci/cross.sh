#!/bin/bash
# SPDX-License-Identifier: MIT
# The programs and the tests that run them as processes, for other
# processors: 32-bit x86 configured as a user would, with -m32 in the flags;
# arm64 and s390x cross-built with clang and run under qemu-user.
. "$(dirname "$0")/lib.sh"
# usage: ran_on_every_processor ARCH  (after ctest_skipping)
# What this step exists for ran there: every case, the C-library check, the
# model comparison and the tests of the judges.
ran_on_every_processor() {
    local test
    all_cases_ran "$scratch/ctest.log" e2e "$1"
    for test in e2e.programs_load_only_the_c_library model.random_inputs e2e.harness_judges_wrong_programs \
        model.harness_finds_wrong_programs; do
        passed "$test" "$scratch/ctest.log" "$1"
    done
}
# usage: cross_build ARCH  (i386, or an architecture of cross_targets)
cross_build() {
    local arch=$1 triple
    if [ "$arch" = i386 ]; then
        step "32-bit x86 (-m32): end-to-end cases and the model comparison"
        # Flags are given, so the project's hardening is asked for by name;
        # an extra size whose block no 32-bit process can hold.
        CXXFLAGS=-m32 LDFLAGS=-m32 cmake -S . -B build-i386 -DBUILD_TESTING=ON -DMATICE_HARDENING=ON \
            -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DMATICE_EXTRA=20000:20000
        cmake --build build-i386 -j "$jobs"
        header=$(readelf -h build-i386/matice3)
        [[ $header =~ Machine:\ +Intel\ 80386 ]] || { echo "$header"; echo "build-i386/matice3 is not for 32-bit x86"; exit 1; }
        # stdbuf's library is the machine's, for x86-64; valgrind needs the C
        # library's debug information for i386 (libc6-dbg:i386) to run a program.
        ctest_skipping "$(any_of "$(cases_under line_buffered.sh e2e)" 'e2e[.]harness_fails_valgrind_findings')" \
            --test-dir build-i386 --output-on-failure -j "$jobs" -L 'e2e|model'
    else
        triple=$(printf '%s\n' "${cross_targets[@]}" | awk -v arch="$arch" '$1 == arch { print $2 }')
        step "$arch under qemu-user: end-to-end cases and the model comparison"
        cmake -S . -B "build-$arch" --toolchain "cmake/toolchains/$triple.cmake" -DBUILD_TESTING=ON \
            -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
        cmake --build "build-$arch" -j "$jobs"
        ctest_skipping "$(any_of "$(cases_under line_buffered.sh e2e)" "$(cases_with no_emulator e2e)")" \
            --test-dir "build-$arch" --output-on-failure -j "$jobs" -L 'e2e|model'
    fi
    ran_on_every_processor "$arch"
}
two_at_a_time "cross build" "$root/build-cross" cross_build i386 "${cross_targets[@]%% *}"
