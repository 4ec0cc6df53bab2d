#!/bin/bash
# SPDX-License-Identifier: MIT
# Configure's verdict on each MATICE_EXTRA of a table: pairs it must take,
# each then listed as the program of its size in plain decimal, and pairs
# it must refuse with a message that names the pair, says why and says how
# to go on, each beside the pair just inside the same limit. Nothing is
# built: one build directory is configured afresh, then again for every
# row, with the compiler of the build that runs this, in a path with
# brackets, where every case must still be a test; BUILD_TESTING's values,
# taken as CMake reads them or refused; and some of these again in a tree
# that Ninja generates, with colour forced, and a generator of several
# configurations refused.
#
# usage: extra_sizes.sh CMAKE CXX_COMPILER SOURCE_DIR
set -u
# From the environment the tests start from, when run by hand too.
. "$(dirname "$0")/clean_start.sh"
cmake=$1 compiler=$2 source=$3
scratch=$(mktemp -d) || exit 1
# The compilers' own scratch files in this one: GCC leaves some behind where
# the path of TMPDIR holds "=".
export TMPDIR=$scratch
trap 'rm -rf "$scratch"' EXIT
wrong=0
configure=("$cmake")
# The source and the build in a path with brackets, which CMake's globs
# would read as a set of characters.
mkdir "$scratch/br[1]" && ln -s "$(cd "$3" && pwd)" "$scratch/br[1]/source"
source="$scratch/br[1]/source" build="$scratch/br[1]/build"
# What the tests need is not looked for: the verdicts do not depend on it.
# Nor is the hardening probed for, which decides nothing here either.
not_looked_for=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON -DVALGRIND=VALGRIND-NOTFOUND
    -DMATICE_HARDENING=OFF)
way_on='Configure again with other pairs (-DMATICE_EXTRA="7:9;12:12"), or with -DMATICE_EXTRA= for none.'

# usage: configured BUILD_TESTING EXTRA [MESSAGE]
# Configures with MATICE_EXTRA=EXTRA: without MESSAGE it must succeed and
# list a program maticeSIZE of SIZE and BOUND for each pair; with MESSAGE
# it must fail, saying MESSAGE whole, as a user reads it.
configured() {
    local testing=$1 extra=$2 message=${3:-} status=0 pair missing=""
    "${configure[@]}" -S "$source" -B "$build" -DCMAKE_CXX_COMPILER="$compiler" -DBUILD_TESTING="$testing" \
        "${not_looked_for[@]}" -DMATICE_EXTRA="$extra" \
        > "$scratch/output" 2>&1 || status=$?
    if [ -z "$message" ] && [ "$status" -eq 0 ]; then
        for pair in ${extra//;/ }; do
            grep -qx "matice${pair%%:*} ${pair%%:*} ${pair#*:}" "$build/programs.txt" || missing+=" $pair"
        done
    fi
    if [ -z "$message" ] && [ "$status" -ne 0 ]; then
        echo "WRONG: MATICE_EXTRA=$extra (tests $testing) was refused"
    elif [ -n "$missing" ]; then
        echo "WRONG: MATICE_EXTRA=$extra (tests $testing) was taken, but programs.txt lacks$missing:"
        sed 's/^/    /' "$build/programs.txt"
    elif [ -n "$message" ] && [ "$status" -eq 0 ]; then
        echo "WRONG: MATICE_EXTRA=$extra (tests $testing) was accepted"
    elif [ -n "$message" ] && [ "$(refusal)" != "$message" ]; then
        printf 'WRONG: MATICE_EXTRA=%s (tests %s) was refused saying\n    %s\nnot\n    %s\n' "$extra" "$testing" \
            "$(refusal)" "$message"
    else
        echo "ok: MATICE_EXTRA=$extra (tests $testing): ${message:-accepted}"
        return
    fi
    sed 's/^/    /' "$scratch/output"
    wrong=1
}

# The message of configure's refusal in $scratch/output, on one line: CMake
# wraps a long one over lines, indented, adds where it was raised, and
# colours it where told to (CLICOLOR_FORCE).
uncoloured() { sed 's/\x1b\[[0-9;]*m//g'; }
refusal() {
    local said
    said=$(uncoloured < "$scratch/output" | tr -s ' \n' '  ')
    said=${said#*(message): }
    said=${said%% Call Stack (most recent call first):*}
    echo "${said%% -- Configuring incomplete*}"
}

# The rows judged: one that says otherwise than configure does, if only by
# a byte, must be WRONG.
# usage: wrong_row ROW ARGUMENTS...  (ROW: a function below)
wrong_row() {
    if (wrong=0 && "$@" > "$scratch/judged" && exit "$wrong"); then
        echo "WRONG: the row $* passed, though configure does otherwise"
        wrong=1
    else
        echo "ok: the row $* is WRONG, as it must be"
    fi
}

configured OFF ""
configured OFF "8:8"
configured OFF "8:7" "MATICE_EXTRA: '8:7' would build matice8, which could never run: its size 8 lies outside 1 to its \
bound 7, so every run would refuse it; give a SIZE of at least 1 and a BOUND of at least SIZE. $way_on"
configured OFF "7:0" "MATICE_EXTRA: '7:0' would build matice7, which could never run: its size 7 lies outside 1 to its \
bound 0, so every run would refuse it; give a SIZE of at least 1 and a BOUND of at least SIZE. $way_on"
configured OFF "1:1"
configured OFF "0:9" "MATICE_EXTRA: '0:9' would build matice0, which could never run: its size 0 lies outside 1 to its \
bound 9, so every run would refuse it; give a SIZE of at least 1 and a BOUND of at least SIZE. $way_on"
configured OFF "-3:9" "MATICE_EXTRA: '-3:9' is not SIZE:BOUND, two whole numbers such as 7:9. $way_on"
configured OFF "7" "MATICE_EXTRA: '7' is not SIZE:BOUND, two whole numbers such as 7:9. $way_on"
configured OFF "7:9;12:12"
# A duplicate is told every size the build already has, those given before it too.
configured OFF "7:9;7:12" "MATICE_EXTRA: '7:12' would build matice7, which this build already has; name each size \
once and leave out 3, 4, 5, 6 and 7. $way_on"
configured OFF "12:12;7:9;12:13" "MATICE_EXTRA: '12:13' would build matice12, which this build already has; name each \
size once and leave out 3, 4, 5, 6, 7 and 12. $way_on"
configured OFF "6:9" "MATICE_EXTRA: '6:9' would build matice6, which this build already has; name each size once and \
leave out 3, 4, 5 and 6. $way_on"
configured OFF "46340:46340"
# Plain decimal only: the compiler would read a leading zero as octal. The
# advice is the same pair in plain decimal, where that pair is taken.
octal="has a leading zero, which the compiler would take for an octal number"
configured OFF "07:9" "MATICE_EXTRA: '07:9' $octal: write the pair in plain decimal, as 7:9. $way_on"
configured OFF "010:10" "MATICE_EXTRA: '010:10' $octal: write the pair in plain decimal, as 10:10. $way_on"
configured OFF "0100:100" "MATICE_EXTRA: '0100:100' $octal: write the pair in plain decimal, as 100:100. $way_on"
configured OFF "9:010" "MATICE_EXTRA: '9:010' $octal: write the pair in plain decimal, as 9:10. $way_on"
configured OFF "01:0100" "MATICE_EXTRA: '01:0100' $octal: write the pair in plain decimal, as 1:100. $way_on"
configured OFF "0007:9" "MATICE_EXTRA: '0007:9' $octal: write the pair in plain decimal, as 7:9. $way_on"
configured OFF "8:09" "MATICE_EXTRA: '8:09' $octal: write the pair in plain decimal, as 8:9. $way_on"
configured OFF "7:000000000000000000009" "MATICE_EXTRA: '7:000000000000000000009' $octal: write the pair in plain \
decimal, as 7:9. $way_on"
configured OFF "00:9" "MATICE_EXTRA: '00:9' $octal, and 0:9, the same pair in plain decimal, would build matice0, which \
could never run: its size 0 lies outside 1 to its bound 9, so every run would refuse it; give a SIZE of at least 1 and \
a BOUND of at least SIZE. $way_on"
configured OFF "03:9" "MATICE_EXTRA: '03:9' $octal, and 3:9, the same pair in plain decimal, would build matice3, which \
this build already has; name each size once and leave out 3, 4, 5 and 6. $way_on"
configured OFF "07:0100000000000" "MATICE_EXTRA: '07:0100000000000' $octal, and 7:100000000000, the same pair in plain \
decimal, has a BOUND above 2147483647, the largest int, with which the program compares its size. $way_on"
configured OFF "10:10"
configured OFF "9:10"
# The size is compared with BOUND as an int.
configured OFF "7:2147483647"
above_int="has a BOUND above 2147483647, the largest int, with which the program compares its size."
configured OFF "7:2147483648" "MATICE_EXTRA: '7:2147483648' $above_int $way_on"
configured OFF "7:99999999999999999999" "MATICE_EXTRA: '7:99999999999999999999' $above_int $way_on"
configured OFF "7:18446744073709551617" "MATICE_EXTRA: '7:18446744073709551617' $above_int $way_on"
configured OFF "46341:46341" "MATICE_EXTRA: '46341:46341' is too large: the entries are indexed with an int, which \
cannot address 46341 x 46341 of them; the largest size that fits is 46340. $way_on"
configured OFF "100000000000000000000:100000000000000000000" "MATICE_EXTRA: \
'100000000000000000000:100000000000000000000' is too large: the entries are indexed with an int, which cannot address \
100000000000000000000 x 100000000000000000000 of them; the largest size that fits is 46340. $way_on"
# With the tests, the sizes of the test-only programs are taken. The
# refusal comes before the tests are configured.
for size in 1 10 32768; do
    configured ON "$size:$size" "MATICE_EXTRA: '$size:$size' would build matice$size, which is also a test-only \
variant (sizes 1, 10 and 32768); choose another size, or configure with -DBUILD_TESTING=OFF. $way_on"
done
configured ON "01:9" "MATICE_EXTRA: '01:9' $octal, and 1:9, the same pair in plain decimal, would build matice1, which \
is also a test-only variant (sizes 1, 10 and 32768); choose another size, or configure with -DBUILD_TESTING=OFF. $way_on"
configured ON "2:2"
# Each case of the source and each written for a size is a test.
every_case_registered() {
    local case missing="" sizes
    sizes=$(find "$build/tests/e2e_sized_cases" -mindepth 1 -maxdepth 1 -printf '%f\n' | sed 's/_.*//' | sort -u | xargs)
    for case in "$source/tests/e2e/cases"/* "$build/tests/e2e_sized_cases"/*; do
        grep -qF "add_test([=[e2e.${case##*/}]=]" "$build/tests/CTestTestfile.cmake" || missing+=" ${case##*/}"
    done
    if [ "$sizes" != "matice1 matice2" ]; then
        echo "WRONG: cases were written for '$sizes', not for matice1 and matice2"
        wrong=1
    elif [ -n "$missing" ]; then
        echo "WRONG: in $build, these cases are no test:$missing"
        wrong=1
    else
        echo "ok: in $build, every case is a test"
    fi
}
every_case_registered
mkdir "$build/tests/e2e_sized_cases/matice2_unregistered"
wrong_row every_case_registered

# BUILD_TESTING as CMake reads it, the tests built or not, and where not,
# none registered, though the same tree had them; a value that is none of
# CMake's boolean words and no number is refused, as a slip.
# usage: testing VALUE EXPECTED  (EXPECTED: "built", "not built" or the whole refusal)
testing() {
    local value=$1 expected=$2 found status=0
    "${configure[@]}" -S "$source" -B "$build" -DCMAKE_CXX_COMPILER="$compiler" -DBUILD_TESTING="$value" \
        "${not_looked_for[@]}" -DMATICE_EXTRA= \
        > "$scratch/output" 2>&1 || status=$?
    # (Every generator lists the directories of the targets it generated.)
    if [ "$status" -ne 0 ]; then
        found=$(refusal)
    elif grep -q '/CMakeFiles/matice1[.]dir$' "$build/CMakeFiles/TargetDirectories.txt"; then
        found=built
    else
        found="not built"
        # Configured with the tests just before, the tree must keep none.
        if [ "$last_found" = built ]; then
            registered=$("$(dirname "$cmake")/ctest" --test-dir "$build" -N | sed -n 's/^Total Tests: //p')
            [ "$registered" = 0 ] || found="not built, yet with $registered tests registered"
        fi
    fi
    last_found=$found
    if [ "$found" = "$expected" ]; then
        echo "ok: BUILD_TESTING=$value: $found"
    else
        printf 'WRONG: BUILD_TESTING=%s:\n    %s\nnot\n    %s\n' "$value" "$found" "$expected"
        sed 's/^/    /' "$scratch/output"
        wrong=1
    fi
}
last_found=""
for value in ON Yes 2; do testing "$value" built; done
for value in off 0 ""; do testing "$value" "not built"; done
for value in of 0N maybe "ON OFF" notfound gtest-notfound; do
    testing "$value" "BUILD_TESTING is '$value': give ON or OFF (or another of CMake's boolean words, or a number)."
done
# Every boolean word and number as boolean_value reads it (the function
# configure reads BUILD_TESTING with), in a script of its own: a configure
# each would take far longer and tell no more.
printf '%s\n' 'cmake_minimum_required(VERSION 3.25)' "include(\"$source/cmake/booleans.cmake\")" \
    'boolean_value(BUILD_TESTING read "")' 'message("${read}")' > "$scratch/read.cmake"
# usage: read_as EXPECTED VALUE...
read_as() {
    local expected=$1 value found
    shift
    for value in "$@"; do
        found=$("${configure[@]}" -DBUILD_TESTING="$value" -P "$scratch/read.cmake" 2>&1 | uncoloured)
        if [ "$found" = "$expected" ]; then
            echo "ok: BUILD_TESTING=$value reads as $expected"
        else
            printf 'WRONG: BUILD_TESTING=%s reads as\n%s\nnot %s\n' "$value" "$found" "$expected"
            wrong=1
        fi
    done
}
# (Of the numbers only 0 itself is false: if() reads a variable's value as
# a word, not as a number.)
read_as ON ON on Yes TRUE y Y 1 2 0.5 -1 .5 1e3 0x10 +1 00 0e5 0x0
read_as OFF OFF off No false n N 0 IGNORE ignore NOTFOUND TESTS-NOTFOUND

wrong_row configured OFF "8:7"
wrong_row configured OFF "8:8" "MATICE_EXTRA: '8:8' would build matice8, which this build already has"
wrong_row configured OFF "8:7" "MATICE_EXTRA: '8:7' would build matice8, which could never run: its size 8 lies \
outside 1 to its bound 7, so every run would refuse it; give a SIZE of at least 1 and a BOUND of at least SIZE. ${way_on%.}"
wrong_row testing maybe built
wrong_row testing OFF built
wrong_row read_as ON off

# A refusal in a new build directory comes before any probe of the
# compiler, so CMake points at no log: none would hold anything of it.
for argument in -DMATICE_EXTRA=8:7 -DBUILD_TESTING=of -DMATICE_HARDENING=maybe; do
    rm -rf "$scratch/new"
    if "${configure[@]}" -S "$source" -B "$scratch/new" -DCMAKE_CXX_COMPILER="$compiler" "$argument" > "$scratch/output" 2>&1; then
        echo "WRONG: $argument in a new build directory was accepted"
    elif ! grep -q "^CMake Error at .*(message):" "$scratch/output"; then
        echo "WRONG: $argument in a new build directory failed without a refusal"
    elif grep -q "See also" "$scratch/output"; then
        echo "WRONG: the refusal of $argument in a new build directory points at a log"
    else
        echo "ok: the refusal of $argument in a new build directory points at no log"
        continue
    fi
    sed 's/^/    /' "$scratch/output"
    wrong=1
done

# A path that a tool cannot build in is refused, naming what it holds,
# before any probe; one just inside is taken: paired brackets (every row
# above), "$" and "=", and "#" where no tests are built.
# usage: path_refused KIND PATH FOUND
path_refused() {
    local kind=$1 path=$2 found=$3 status=0 arguments=(-S "$source" -B "$2")
    [ "$kind" = source ] && ln -sfn "$(cd "$source" && pwd)" "$path" && arguments=(-S "$path" -B "$scratch/new")
    rm -rf "$scratch/new"
    "${configure[@]}" "${arguments[@]}" -DCMAKE_CXX_COMPILER="$compiler" > "$scratch/output" 2>&1 || status=$?
    expected="The $kind directory's path '$path' holds $found: CMake, make, Ninja or GoogleTest's listing of the \
tests cannot build where a path holds ':', '|', ';', '\"' or an unpaired '[' or ']', nor build the tests where it holds \
'#', '<' or '>'. Configure in a directory whose path holds none of them (or, for '#', '<' or '>', with \
-DBUILD_TESTING=OFF)."
    if [ "$status" -ne 0 ] && [ "$(refusal)" = "$expected" ] && ! grep -q "Check for working" "$scratch/output"; then
        echo "ok: the $kind directory $path refused"
        return
    fi
    printf 'WRONG: the %s directory %s, status %s, not refused before any probe saying\n    %s\n' "$kind" "$path" \
        "$status" "$expected"
    sed 's/^/    /' "$scratch/output"
    wrong=1
}
for character in : '|' ';' '"'; do
    path_refused build "$scratch/b${character}b" "'$character'"
done
path_refused build "$scratch/b[b" "an unpaired '['"
path_refused build "$scratch/b]b[1]" "an unpaired ']'"
for character in '#' '<' '>'; do
    path_refused build "$scratch/b${character}b" "'$character', where the tests are built"
done
path_refused source "$scratch/s:s" "':'"
# One tree for what is taken, then judged again as refused, which it is not.
taken=$scratch/'b$b=b#b'
if "$cmake" -S "$source" -B "$taken" -DCMAKE_CXX_COMPILER="$compiler" -DBUILD_TESTING=OFF "${not_looked_for[@]}" \
    > "$scratch/output" 2>&1; then
    echo "ok: the build directory $taken taken, with no tests"
else
    echo "WRONG: the build directory $taken refused, with no tests:" && sed 's/^/    /' "$scratch/output" && wrong=1
fi
wrong_row path_refused build "$taken" "'#', where the tests are built"

# The same verdicts under the generator and the colour a caller may export:
# a tree of their own, generated by Ninja, colour forced on its messages.
if command -v ninja > /dev/null; then
    build=$scratch/ninja configure=(env CMAKE_GENERATOR=Ninja CLICOLOR_FORCE=1 "$cmake")
    testing ON built
    grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$build/CMakeCache.txt" ||
        { echo "WRONG: the tree under CMAKE_GENERATOR=Ninja was generated otherwise"; wrong=1; }
    testing maybe "BUILD_TESTING is 'maybe': give ON or OFF (or another of CMake's boolean words, or a number)."
    grep -q $'\x1b\\[' "$scratch/output" ||
        { echo "WRONG: the refusal under CLICOLOR_FORCE=1 came without colour, so the row tells nothing"; wrong=1; }
    configured OFF "8:7" "MATICE_EXTRA: '8:7' would build matice8, which could never run: its size 8 lies outside 1 \
to its bound 7, so every run would refuse it; give a SIZE of at least 1 and a BOUND of at least SIZE. $way_on"
    read_as ON Yes
    wrong_row testing OFF built
    # A generator of several configurations in one tree is refused, whole;
    # Ninja itself is taken (above).
    build=$scratch/multi configure=(env CMAKE_GENERATOR="Ninja Multi-Config" "$cmake")
    multi="The generator 'Ninja Multi-Config' builds several configurations in one tree, and this project decides \
its hardening, its check that a build optimises and its cost test by the one build type of a tree: configure with a \
generator of one configuration, such as -G Ninja or -G \"Unix Makefiles\", and a build type, such as \
-DCMAKE_BUILD_TYPE=Release (a tree for each)."
    configured OFF "" "$multi"
    build=$scratch/ninja configure=(env CMAKE_GENERATOR=Ninja "$cmake")
    wrong_row configured OFF "" "$multi"
else
    echo "not run here: the rows under CMAKE_GENERATOR=Ninja (no ninja)"
fi
exit "$wrong"
