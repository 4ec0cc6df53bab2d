#!/bin/bash
# SPDX-License-Identifier: MIT
# The helpers in lib.sh that run or judge ctest, a log or a build, the
# packagers' step at a recipe that fails, and the tools the checks judge
# with, each on a small input it must pass and on every form of input it
# must fail, by exit status.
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
# usage: says TEXT COMMAND...  (fails unless COMMAND succeeds and prints TEXT)
says() {
    local text=$1 said
    shift
    said=$("$@") || return 1
    [ "$said" = "$text" ] || { echo "said: $said"; return 1; }
}
# usage: fails_naming TEXT COMMAND...  (fails unless COMMAND fails and TEXT stands in what it prints)
fails_naming() {
    local text=$1 said
    shift
    ! said=$("$@" 2>&1) || return 1
    [[ $said == *"$text"* ]] || { echo "said: $said"; return 1; }
}
# usage: fails_saying TEXT COMMAND...  (fails unless COMMAND fails and prints TEXT)
fails_saying() {
    local text=$1 said
    shift
    ! said=$("$@") || return 1
    [ "$said" = "$text" ] || { echo "said: $said"; return 1; }
}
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

# The last word about a feature decides: each flag, and a word that takes it back.
for pair in "-fstack-protector-strong -fno-stack-protector" "-fstack-protector-strong -fstack-protector" \
    "-fstack-clash-protection -fno-stack-clash-protection" "-fcf-protection -fcf-protection=none" \
    "-D_FORTIFY_SOURCE=2 -U_FORTIFY_SOURCE" "-D_FORTIFY_SOURCE=2 -D_FORTIFY_SOURCE=1" \
    "-mbranch-protection=standard -mbranch-protection=none"; do
    read -r flag taken_back <<< "$pair"
    input "/usr/bin/c++ -O2 $flag -o matice3.o -c /src/matice.cpp"
    judged pass decided_on_every_compile_line "$flag" "$log"
    judged fail on_no_compile_line "$flag" "$log"
    input "/usr/bin/c++ -O2 $taken_back $flag -o matice3.o -c /src/matice.cpp"
    judged pass decided_on_every_compile_line "$flag" "$log"
    input "/usr/bin/c++ -O2 $flag $taken_back -o matice3.o -c /src/matice.cpp"
    judged fail decided_on_every_compile_line "$flag" "$log"
    judged fail on_no_compile_line "$flag" "$log"
    input "/usr/bin/c++ -O2 $flag -o matice3.o -c /src/matice.cpp" "/usr/bin/c++ -O2 -o matice4.o -c /src/matice.cpp"
    judged fail decided_on_every_compile_line "$flag" "$log"
    input "/usr/bin/c++ -O2 -DNDEBUG -o matice4.o -c /src/matice.cpp"
    judged pass on_no_compile_line "$flag" "$log"
done
input "[100%] Built target matice3"
judged fail decided_on_every_compile_line -fcf-protection "$log"
judged fail on_no_compile_line -fcf-protection "$log"

# Hardening as hardening-check finds it in a program, and its absence.
printf '%s\n' '#include <stdio.h>' 'int main(int argc, char** argv)' '{' '    char line[64];' \
    '    snprintf(line, sizeof line, "%s %d", argv[0], argc);' '    return puts(line) < 0;' '}' > "$scratch/probe.c"
hardened=(-O2 -D_FORTIFY_SOURCE=2 -fstack-protector-strong -fPIE -pie -Wl,-z,relro,-z,now)
case $(dpkg --print-architecture) in amd64 | i386) hardened+=(-fcf-protection) ;; esac
cc "${hardened[@]}" "$scratch/probe.c" -o "$scratch/hardened"
cc -O2 -fno-stack-protector -no-pie -Wl,-z,norelro,-z,lazy "$scratch/probe.c" -o "$scratch/unhardened"
features=("Position Independent Executable" "Stack protected" "Fortify Source functions" "Immediate binding")
judged pass programs_hardened "$scratch/hardened"
judged fail programs_hardened "$scratch/hardened" "$scratch/unhardened"
judged pass programs_lack "${features[@]}" -- "$scratch/unhardened"
judged fail programs_lack "${features[@]}" -- "$scratch/unhardened" "$scratch/hardened"
for taken_back in -fno-stack-protector -U_FORTIFY_SOURCE -Wl,-z,lazy -no-pie; do
    cc "${hardened[@]}" "$taken_back" "$scratch/probe.c" -o "$scratch/taken_back"
    judged fail programs_hardened "$scratch/taken_back"
done
if start_files_carry_cf_note; then
    cc "${hardened[@]}" -fcf-protection=none "$scratch/probe.c" -o "$scratch/taken_back"
    judged fail programs_hardened "$scratch/taken_back"
fi

# What an install holds against the list: every file and link, nothing else.
contents_list=$scratch/contents
printf '%s\n' "# a comment" "both bin/PROGRAM" "install share/doc/LICENSE" "deb share/doc/copyright" \
    "install share/man/PROGRAM.1 -> matice.1" > "$contents_list"
tree=$scratch/tree
mkdir -p "$tree/bin" "$tree/share/doc" "$tree/share/man"
touch "$tree/bin/matice3" "$tree/bin/matice7" "$tree/share/doc/LICENSE"
ln -s matice.1 "$tree/share/man/matice3.1" && ln -s matice.1 "$tree/share/man/matice7.1"
judged pass holds_exactly "$tree" install matice3 matice7
judged fail holds_exactly "$tree" install matice3
judged fail holds_exactly "$tree" deb matice3 matice7
touch "$tree/share/doc/gaused.txt"
judged fail holds_exactly "$tree" install matice3 matice7
rm "$tree/share/doc/gaused.txt" "$tree/share/doc/LICENSE"
judged fail holds_exactly "$tree" install matice3 matice7
touch "$tree/share/doc/LICENSE" && ln -sf matice3 "$tree/share/man/matice7.1"
judged fail holds_exactly "$tree" install matice3 matice7
ln -sf matice.1 "$tree/share/man/matice7.1" && mkdir "$tree/share/doc/empty"
judged fail holds_exactly "$tree" install matice3 matice7
rmdir "$tree/share/doc/empty" && mkdir "$tree/include"
judged fail holds_exactly "$tree" install matice3 matice7
rmdir "$tree/include"
judged pass holds_exactly "$tree" install matice3 matice7
contents_list=$root/package/contents

built=$scratch/built
mkdir -p "$built/CMakeFiles"
touch "$built"/matice{3,4,5,6} "$built/CMakeFiles/a.out" "$built/matice.1"
chmod +x "$built"/matice{3,4,5,6} "$built/CMakeFiles/a.out"
judged pass only_the_programs_built "$built"
install -m 755 /dev/null "$built/matice_test"
judged fail only_the_programs_built "$built"
rm "$built/matice_test"
mkdir "$built/bench" && install -m 755 /dev/null "$built/bench/gauss_bench"
judged fail only_the_programs_built "$built"
rm "$built/matice6" "$built/bench/gauss_bench"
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

# The helpers that name or count the end-to-end cases, on a small tree of
# cases: marked, under a helper, or neither.
e2e_cases=$scratch/cases
mkdir -p "$e2e_cases"/{matice3_marked,matice4_marked_twice,matice3_plain,matice5_under}
touch "$e2e_cases"/matice3_marked/no_valgrind "$e2e_cases"/matice4_marked_twice/{no_valgrind,as_user}
echo 'bash "$e2e/line_buffered.sh"' > "$e2e_cases/matice5_under/under"
judged pass says $'matice3_marked\nmatice4_marked_twice' cases_marked no_valgrind
judged fail says $'matice3_marked\nmatice4_marked_twice\nmatice3_plain' cases_marked no_valgrind
judged pass says matice4_marked_twice cases_marked as_user
judged pass says "" cases_marked no_sanitizers
judged pass says '(valgrind)[.](matice3_marked|matice4_marked_twice)' cases_with no_valgrind valgrind
judged pass says '(e2e|valgrind)[.](matice4_marked_twice)' cases_with as_user e2e valgrind
judged pass says '(e2e)[.](matice5_under)' cases_under line_buffered.sh e2e
# Every case ran, under the label asked for.
input "  1/4 Test  #1: valgrind.matice3_marked ....***Skipped   0.01 sec" \
    "  2/4 Test  #2: valgrind.matice4_marked_twice ....   Passed    0.01 sec" \
    "  3/4 Test  #3: valgrind.matice3_plain ....   Passed    0.01 sec" \
    "  4/4 Test  #4: valgrind.matice5_under ....   Passed    0.01 sec"
judged pass all_cases_ran "$log" valgrind test
judged fail all_cases_ran "$log" e2e test
sed -i '3d' "$log"
judged fail all_cases_ran "$log" valgrind test
judged pass fails_saying "did not run in the test build: valgrind.matice3_plain" all_cases_ran "$log" valgrind test
input "  1/4 Test  #1: valgrind.matice3_marked ....***Failed   0.01 sec" \
    "  2/4 Test  #2: valgrind.matice4_marked_twice ....   Passed    0.01 sec" \
    "  3/4 Test  #3: valgrind.matice3_plain ....   Passed    0.01 sec" \
    "  4/4 Test  #4: valgrind.matice5_under ....   Passed    0.01 sec"
judged fail all_cases_ran "$log" valgrind test
e2e_cases=tests/e2e/cases

# The chroot decision, on the mount table of a normal root and of a chroot.
printf '%s\n' "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/vda1 rw" \
    "23 22 0:5 / /dev rw,nosuid shared:2 - devtmpfs udev rw" "24 22 0:21 / /proc rw - proc proc rw" > "$log"
judged fail in_chroot "$log"
printf '%s\n' "31 22 0:5 / /dev rw,nosuid shared:2 - devtmpfs udev rw" "32 22 0:21 / /proc rw - proc proc rw" \
    "33 22 0:35 / /tmp rw - tmpfs tmpfs rw" > "$log"
judged pass in_chroot "$log"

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
judged pass fails_naming "W: probe: empty-binary-package" lintian_clean warned.deb
judged pass fails_naming "E: probe: no-copyright-file" lintian_clean erred.deb
judged fail fails_naming "E: probe: no-copyright-file" lintian_clean warned.deb
# A build log with Debian's flags on its compile and link lines, and one without.
eval "$(dpkg-buildflags --export=sh)"
printf '%s\n' "dpkg-buildpackage: info: source package probe" "/usr/bin/c++ $CXXFLAGS $CPPFLAGS -o a.o -c a.cpp" \
    "/usr/bin/c++ $CXXFLAGS $LDFLAGS -o a a.o" > flags.log
judged pass blhc flags.log
printf '%s\n' "dpkg-buildpackage: info: source package probe" "/usr/bin/c++ -O2 -o a.o -c a.cpp" \
    "/usr/bin/c++ -o a a.o" > no_flags.log
judged fail blhc no_flags.log
cd "$root"
# A step starts from the environment tests/environment.list builds, as
# every test does, whatever its caller exported: a probe step that sources
# lib.sh says what it got of one variable, exported alone, where a plain
# shell gets it; a proxy reaches only the step that fetches packages. No
# option of the caller's shell rules a step's own.
probe=$scratch/probe_step.sh
printf '%s\n' '. "$1/.ci/lib.sh"' 'eval "echo \"\${$2-none}\""' > "$probe"
plain_probe='eval "echo \"\${$1-none}\""'
for variable in CXXFLAGS=-O0 DEB_CXXFLAGS_APPEND=-O0 CMAKE_GENERATOR=Ninja CLICOLOR_FORCE=1 GTEST_FILTER=NoSuch \
    MATICE_NAN_SIGN=ignored PYTHONSAFEPATH=1 CDPATH=. LC_ALL=cs_CZ.UTF-8 http_proxy=http://proxy.invalid:3128; do
    name=${variable%%=*} expected=none
    [ "$name" = LC_ALL ] && expected=C.UTF-8
    judged pass says "$expected" env "$variable" bash "$probe" "$root" "$name"
    judged fail says "$expected" env "$variable" bash -c "$plain_probe" - "$name"
done
printf '%s\n' 'reaches_the_archive=yes' "$(cat "$probe")" > "$scratch/fetching_step.sh"
judged pass says http://proxy.invalid:3128 env http_proxy=http://proxy.invalid:3128 bash "$scratch/fetching_step.sh" \
    "$root" http_proxy
printf '%s\n' '. "$1/.ci/lib.sh"' 'echo "$(shopt -po noglob) $(shopt -p nullglob)"' > "$scratch/options_step.sh"
judged pass says "set +o noglob shopt -u nullglob" env SHELLOPTS=noglob BASHOPTS=nullglob \
    bash "$scratch/options_step.sh" "$root"
judged fail says "set +o noglob shopt -u nullglob" env SHELLOPTS=noglob BASHOPTS=nullglob \
    bash -c 'echo "$(shopt -po noglob) $(shopt -p nullglob)"'
# The packagers' step fails at a recipe that fails, naming it, alone and
# with another beside it.
judged pass fails_naming "the bogus recipe failed" bash .ci/packagers.sh bogus
judged pass fails_naming "the bogus recipe failed" bash .ci/packagers.sh bogus other

[ "$failures" -eq 0 ] || { echo "$failures wrong verdicts"; exit 1; }
echo "every verdict as it must be"
