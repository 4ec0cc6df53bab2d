#!/bin/bash
# SPDX-License-Identifier: MIT
# The helpers in lib.sh that run or judge ctest, a log or a build, and the
# tools the checks judge with, each on a small input it must pass and on
# every form of input it must fail, by exit status.
. "$(dirname "$0")/lib.sh"
step "The judges of the steps: each passes what is right and fails what is wrong"
failures=0
# usage: judged STATUS HELPER ARGUMENT...  (STATUS: pass or fail; a file's text is taken from stdin)
judged() {
    local expected=$1 got=pass
    shift
    "$@" > "$scratch/verdict" 2>&1 || got=fail
    if [ "$got" != "$expected" ]; then
        echo "WRONG: $* should $expected, did $got:"
        cat "$scratch/verdict" "$scratch/in"
        failures=$((failures + 1))
    fi
}
# usage: input TEXT  (TEXT, a line per argument, in $scratch/in)
input() { printf '%s\n' "$@" > "$scratch/in"; }
log=$scratch/in

input "-- Configuring done" "[ 50%] Building CXX object matice3.dir/src/matice.cpp.o"
judged pass no_warnings "$log" test
for warning in "src/matice.cpp:3:1: warning: unused [-Wunused]" "/usr/bin/ld: warning: matice3 has a LOAD segment" \
    "lto-wrapper: warning: using serial compilation" "CMake Warning at tests/CMakeLists.txt:20 (message):" \
    "CMake Warning (dev) at CMakeLists.txt:2 (project):" "CMake Deprecation Warning at CMakeLists.txt:1 (cmake_minimum_required):"; do
    input "-- Configuring done" "$warning"
    judged fail no_warnings "$log" test
done

input "CMake Warning at tests/CMakeLists.txt:20 (message):" "  matice: the unit tests are left out: no GoogleTest"
judged pass warnings_as_expected "$log" test unit
judged fail warnings_as_expected "$log" test
judged fail warnings_as_expected "$log" test unit model
input "CMake Warning at tests/CMakeLists.txt:20 (message):" "  matice: the unit tests are left out: no GoogleTest" \
    "src/matice.cpp:3:1: warning: unused [-Wunused]"
judged fail warnings_as_expected "$log" test unit

compile='/usr/bin/c++ -DVELIKOST_MATICE=3 -O2 -Wdate-time -o matice3.o -c /src/matice.cpp'
input "$compile" "/usr/bin/cc -O2 -Wdate-time -o plain.o -c /tests/cost/plain.c"
judged pass once_on_every_compile_line -Wdate-time "$log"
input "$compile" "/usr/bin/c++ -DVELIKOST_MATICE=4 -O2 -o matice4.o -c /src/matice.cpp"
judged fail once_on_every_compile_line -Wdate-time "$log"
input "/usr/bin/c++ -Wdate-time -O2 -Wdate-time -o matice3.o -c /src/matice.cpp"
judged fail once_on_every_compile_line -Wdate-time "$log"
input "[100%] Built target matice3"
judged fail once_on_every_compile_line -Wdate-time "$log"

built=$scratch/built
mkdir -p "$built/CMakeFiles"
touch "$built"/matice{3,4,5,6} "$built/CMakeFiles/a.out" "$built/matice.1"
chmod +x "$built"/matice{3,4,5,6} "$built/CMakeFiles/a.out"
judged pass only_the_programs_built "$built"
install -m 755 /dev/null "$built/matice_test"
judged fail only_the_programs_built "$built"
rm "$built/matice6" "$built/matice_test"
judged fail only_the_programs_built "$built"

input "  1/3 Test  #1: e2e.matice3_worked_example ....   Passed    0.01 sec" \
    "  2/3 Test  #2: cost.instructions_per_run ...***Skipped   0.00 sec" \
    "  3/3 Test  #3: e2e.programs_load_only_the_c_library ...***Failed    0.01 sec" \
    "" "67% tests passed, 1 tests failed out of 3" "" "The following tests did not run:" \
    "	  2 - cost.instructions_per_run (Skipped)"
judged pass passed e2e.matice3_worked_example "$log" test
judged fail passed cost.instructions_per_run "$log" test
judged fail passed e2e.programs_load_only_the_c_library "$log" test
judged fail passed e2e.matice3 "$log" test
# A failed test fails whatever may skip.
judged fail only_expected_skips "$log" '.*'
input "  1/3 Test  #1: e2e.matice3_worked_example ....   Passed    0.01 sec" \
    "  2/3 Test  #2: cost.instructions_per_run ...***Skipped   0.00 sec" \
    "  3/3 Test  #3: e2e.programs_load_only_the_c_library ...   Passed    0.01 sec" \
    "" "100% tests passed, 0 tests failed out of 3" "" "The following tests did not run:" \
    "	  2 - cost.instructions_per_run (Skipped)"
judged pass only_expected_skips "$log" 'cost[.].*'
judged pass only_expected_skips "$log" "$(any_of "" 'unit[.]left_out' 'cost[.]instructions_per_run')"
judged fail only_expected_skips "$log"
judged fail only_expected_skips "$log" 'cost'
judged fail only_expected_skips "$log" 'unit[.]left_out'
input "  1/1 Test  #1: e2e.matice3_worked_example ....   Passed    0.01 sec"
judged fail only_expected_skips "$log" '.*'
input "100% tests passed, 0 tests failed out of 1"
judged pass only_expected_skips "$log" ""
input "100% tests passed, 0 tests failed out of 1" "	 73 - valgrind.matice3_stderr_closed (Skipped)"
judged pass only_expected_skips "$log" "$(cases_with no_valgrind valgrind)"
input "100% tests passed, 0 tests failed out of 1" "	 73 - e2e.matice3_stderr_closed (Skipped)"
judged fail only_expected_skips "$log" "$(cases_with no_valgrind valgrind)"

# Every end-to-end case ran, under the label asked for.
: > "$log"
for case in tests/e2e/cases/*/; do
    case=${case%/} && case=${case##*/}
    echo "  1/2 Test  #1: valgrind.$case ....   Passed    0.01 sec" >> "$log"
done
judged pass all_cases_ran "$log" valgrind test
sed -i '1s/   Passed/***Skipped/' "$log"
judged pass all_cases_ran "$log" valgrind test
judged fail all_cases_ran "$log" e2e test
sed -i '2d' "$log"
judged fail all_cases_ran "$log" valgrind test
sed -i '1s/[*]*Skipped/***Failed/' "$log"
judged fail all_cases_ran "$log" valgrind test

# ctest itself, on tests written by hand: a failing test fails ctest_skipping.
mkdir "$scratch/ctest"
echo 'add_test(passes true)' > "$scratch/ctest/CTestTestfile.cmake"
judged pass ctest_skipping "" --test-dir "$scratch/ctest"
echo 'add_test(fails false)' >> "$scratch/ctest/CTestTestfile.cmake"
judged fail ctest_skipping "" --test-dir "$scratch/ctest"
judged fail ctest_skipping ".*" --test-dir "$scratch/ctest"

# The tools the checks judge with, with CI's options, on small inputs.
mkdir "$scratch/tools"
cd "$scratch/tools"
printf '%s\n' "int main()" "{" "    return 0;" "}" > good.cpp
printf '%s\n' "int  main( ){return 0;}" > unformatted.cpp
printf '%s\n' "int past_the_end()" "{" "    int a[2] = {1, 2};" "    return a[2];" "}" > past_the_end.cpp
printf '%s\n' "int sign(int a)" "{" "    if (a < 0)" "        return -1;" "    else" "        return 1;" "}" > else_after_return.cpp
printf '[{"directory": "%s", "file": "%s", "command": "c++ -std=c++17 -c %s"}' "$PWD" good.cpp good.cpp > compile_commands.json
printf ',{"directory": "%s", "file": "%s", "command": "c++ -std=c++17 -c %s"}]' "$PWD" else_after_return.cpp \
    else_after_return.cpp >> compile_commands.json
judged pass formatted good.cpp
judged fail formatted unformatted.cpp
judged pass cppcheck_clean good.cpp
judged fail cppcheck_clean past_the_end.cpp
judged pass tidy_clean . good.cpp
judged fail tidy_clean . else_after_return.cpp
# A package lintian warns about (an empty one), and one with an error (no copyright).
mkdir -p package/DEBIAN package/usr/share/doc/probe
printf '%s\n' "Package: probe" "Version: 1.0.0" "Architecture: all" "Maintainer: Probe <probe@example.org>" \
    "Installed-Size: 1" "Section: misc" "Priority: optional" "Description: a package lintian judges" \
    " It holds nothing." > package/DEBIAN/control
cp "$root/LICENSE" package/usr/share/doc/probe/copyright
printf '%s\n' "probe (1.0.0) unstable; urgency=medium" "" "  * Probe." "" \
    " -- Probe <probe@example.org>  Thu, 01 Jan 2026 00:00:00 +0000" | gzip -9n > package/usr/share/doc/probe/changelog.gz
chmod -R u=rwX,go=rX package
dpkg-deb --root-owner-group -b package warned.deb > /dev/null
rm package/usr/share/doc/probe/copyright
dpkg-deb --root-owner-group -b package erred.deb > /dev/null
judged fail lintian_clean warned.deb
judged fail lintian_clean erred.deb
# A build log with Debian's flags on its compile and link lines, and one without.
eval "$(dpkg-buildflags --export=sh)"
printf '%s\n' "dpkg-buildpackage: info: source package probe" "/usr/bin/c++ $CXXFLAGS $CPPFLAGS -o a.o -c a.cpp" \
    "/usr/bin/c++ $CXXFLAGS $LDFLAGS -o a a.o" > flags.log
judged pass blhc flags.log
printf '%s\n' "dpkg-buildpackage: info: source package probe" "/usr/bin/c++ -O2 -o a.o -c a.cpp" \
    "/usr/bin/c++ -o a a.o" > no_flags.log
judged fail blhc no_flags.log
cd "$root"

[ "$failures" -eq 0 ] || { echo "$failures wrong verdicts"; exit 1; }
echo "every verdict as it must be"
