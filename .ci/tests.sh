#!/bin/bash
# SPDX-License-Identifier: MIT
# The README's test command on a fresh default build (./build): every case
# runs on its own and under valgrind, and the C-library check passes; the
# configure rows again under an environment callers export. The
# contributors' workflow on the same build, with the static checks. Then
# the cases that need root once more as root in name only, in a user
# namespace that maps root alone, as rootless builders run: there they must
# skip. A chroot cannot make such a namespace; there that half says so and
# names what it did not run.
. "$(dirname "$0")/lib.sh"
step "Tests (the README's command, on a fresh default build)"
rm -rf build
# The README's command as it stands there, in a subshell: an && list that
# is a command of its own would not stop the step on a failure before its
# last command.
(cmake -S . -B build -DBUILD_TESTING=ON && cmake --build build -j && ctest --test-dir build -j"$(nproc)" --output-on-failure) |
    tee "$scratch/log"
only_expected_skips "$scratch/log" "$(cases_with no_valgrind valgrind)"
all_cases_ran "$scratch/log" e2e default
all_cases_ran "$scratch/log" valgrind default
for test in e2e.programs_load_only_the_c_library e2e.harness_fails_valgrind_findings cost.instructions_per_run \
    cost.harness_judges_costs_and_runs model.random_inputs docs.held_to_the_programs \
    docs.harness_finds_documents_that_differ configure.extra_sizes configure.hardening_follows_the_flags; do
    passed "$test" "$scratch/log" default
done

step "The configure rows again under what callers export: each test starts from its own environment"
env CMAKE_GENERATOR=Ninja CLICOLOR_FORCE=1 CMAKE_BUILD_TYPE=Debug CXXFLAGS="-O2 -g" CPPFLAGS=-DX LDFLAGS=-Wl,-z,lazy \
    CDPATH=. ctest --test-dir build -j"$jobs" --output-on-failure -L configure

step "Scratch space: the tests with TMPDIR on a noexec mount, as hardened systems mount /tmp; with TMPDIR missing"
noexec=$scratch/noexec
mkdir "$noexec"
bash tests/e2e/mounted_over.sh "$noexec" -t tmpfs -o noexec,mode=700 tmpfs -- env TMPDIR="$noexec" \
    ctest --test-dir build -j"$jobs" --output-on-failure -L 'e2e|model|docs|cost|configure' | tee "$scratch/log"
only_expected_skips "$scratch/log"
# Each test that needs scratch space stops, saying so; none writes outside
# it, none hangs.
outside=$(ls -A / /run)
status=0
TMPDIR=$scratch/missing timeout 300 ctest --test-dir build -j"$jobs" --output-on-failure -L e2e > "$scratch/log" 2>&1 ||
    status=$?
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] && grep -q "^mktemp: failed" "$scratch/log" ||
    { tail -40 "$scratch/log"; echo "with TMPDIR missing, ctest gave status $status, not failures that say so"; exit 1; }
[ "$(ls -A / /run)" = "$outside" ] ||
    { diff <(echo "$outside") <(ls -A / /run); echo "with TMPDIR missing, tests wrote in / or /run"; exit 1; }
echo "with TMPDIR missing, every test that needs scratch space stops at once, and nothing is written outside"

step "The contributors' workflow (cmake --workflow --preset quick): warnings as errors, the static checks as tests"
cmake --workflow --preset quick | tee "$scratch/log"
only_expected_skips "$scratch/log"
for test in static.format static.cppcheck static.tidy e2e.matice3_worked_example model.random_inputs \
    docs.held_to_the_programs configure.extra_sizes; do
    passed "$test" "$scratch/log" quick
done

step "As root in name only (unshare -r): the cases that need another user skip"
as_user=$(cases_with as_user e2e valgrind)
if ! unshare -r true 2>/dev/null; then
    # The kernel refuses a user namespace to a process whose root is not its
    # mount namespace's, as in a chroot, where no mount is seen on "/".
    if in_chroot /proc/self/mountinfo; then
        echo "in a chroot, which cannot make a user namespace: the e2e and valgrind labels not run again" \
            "as root in name only, nor so the cases that must skip there:" \
            $(cases_marked as_user | sed 's/.*/e2e.& valgrind.&/')
        exit 0
    fi
    echo "no user namespace can be made here (unshare -r true failed), though this is no chroot"
    exit 1
fi
# There the cases that run the program as another user skip, and must.
unshare -r ctest --test-dir build -j "$jobs" --output-on-failure -L 'e2e|valgrind' | tee "$scratch/log"
only_expected_skips "$scratch/log" "$(any_of "$as_user" "$(cases_with no_valgrind valgrind)")"
grep -Eq 'e2e\.matice3_input_unreadable .*Skipped' "$scratch/log" ||
    { echo "e2e.matice3_input_unreadable did not skip as root in name only"; exit 1; }
