#!/bin/bash
# SPDX-License-Identifier: MIT
# Whether the project's own hardening stands on the compile line of
# matice3 after each configure of a build directory, in turn: it follows
# the flags that the compile and link lines hold (CMAKE_CXX_FLAGS and
# CMAKE_EXE_LINKER_FLAGS, which CXXFLAGS and LDFLAGS fill at a tree's first
# configure only), whatever the environment of a later configure, by hand
# or by a build; MATICE_HARDENING, once set, decides instead until it is
# set again; and a tree whose cache an earlier version wrote follows the
# same rule. Nothing is built. The rows give their own flags.
#
# usage: hardening_decided.sh CMAKE CXX_COMPILER SOURCE_DIR
set -u
# From the environment the tests start from, when run by hand too.
. "$(dirname "$0")/clean_start.sh"
cmake=$1 compiler=$2 source=$3
scratch=$(mktemp -d) || exit 1
# The compilers' own scratch files in this one: GCC leaves some behind where
# the path of TMPDIR holds "=".
export TMPDIR=$scratch
trap 'rm -rf "$scratch"' EXIT
build=$scratch/build
wrong=0

# usage: judged EXPECTED WHAT STATUS  (of the configure whose output is in $scratch/output)
# EXPECTED is "hardened", "not hardened" or "refused".
judged() {
    local expected=$1 what=$2 status=$3 found
    if [ "$status" -ne 0 ]; then
        found=refused
    elif grep '"command":.*/src/matice\.cpp' "$build/compile_commands.json" | grep -q -- -fstack-protector-strong; then
        found=hardened
    else
        found="not hardened"
    fi
    if [ "$found" = "$expected" ]; then
        echo "ok: $what: $found"
    else
        echo "WRONG: $what: $found, where it should be $expected"
        sed 's/^/    /' "$scratch/output"
        wrong=1
    fi
}

# usage: configured EXPECTED WHAT [VARIABLE=VALUE...] [-- ARGUMENTS...]
# Configures the build directory (a new one where there is none) with the
# VARIABLEs in the environment and the ARGUMENTS.
configured() {
    local expected=$1 what=$2 environment=() status=0
    shift 2
    while [ $# -gt 0 ] && [ "$1" != -- ]; do environment+=("$1") && shift; done
    [ $# -gt 0 ] && shift
    [ -d "$build" ] || set -- -G "Unix Makefiles" -DCMAKE_CXX_COMPILER="$compiler" -DBUILD_TESTING=OFF "$@"
    env "${environment[@]}" "$cmake" -S "$source" -B "$build" "$@" \
        > "$scratch/output" 2>&1 || status=$?
    judged "$expected" "$what" "$status"
}

# usage: rebuilt EXPECTED WHAT VARIABLE=VALUE...
# A build that finds its build system out of date configures again, with
# the VARIABLEs in its environment.
rebuilt() {
    local expected=$1 what=$2 status=0
    shift 2
    touch -d '+2 seconds' "$build/CMakeCache.txt"
    env "$@" "$cmake" --build "$build" --target cmake_check_build_system \
        > "$scratch/output" 2>&1 || status=$?
    grep -q '^-- Configuring done' "$scratch/output" || { echo "WRONG: $what: the build did not configure again"; wrong=1; }
    judged "$expected" "$what" "$status"
}

# The environment counts at a tree's first configure, where CMake takes it:
# CXXFLAGS into CMAKE_CXX_FLAGS, LDFLAGS into CMAKE_EXE_LINKER_FLAGS, each
# of which then decides alone; CPPFLAGS, which CMake never takes, count for
# nothing.
configured "not hardened" "a new tree, CXXFLAGS=-O2 -g, LDFLAGS=-Wl,-O1 and CPPFLAGS=-DNDEBUG" "CXXFLAGS=-O2 -g" \
    LDFLAGS=-Wl,-O1 CPPFLAGS=-DNDEBUG
configured "not hardened" "then without them, which the compile and link lines still hold"
rebuilt "not hardened" "then a build that configures again without them"
configured "not hardened" "then -DCMAKE_CXX_FLAGS=, the link line still holding -Wl,-O1" -- -DCMAKE_CXX_FLAGS=
configured hardened "then -DCMAKE_EXE_LINKER_FLAGS= too" -- -DCMAKE_EXE_LINKER_FLAGS=
# A configured tree takes no flags from the environment, by hand or in a build.
configured hardened "then CXXFLAGS=-O2 -g" "CXXFLAGS=-O2 -g"
configured hardened "then LDFLAGS and CPPFLAGS" LDFLAGS=-Wl,-O1 CPPFLAGS=-DNDEBUG
rebuilt hardened "then a build that configures again with CXXFLAGS=-O2 -g" "CXXFLAGS=-O2 -g"
configured "not hardened" "then -DCMAKE_CXX_FLAGS=-O1" -- -DCMAKE_CXX_FLAGS=-O1
configured "not hardened" "then the same again, from the cache"
configured hardened "then -DCMAKE_CXX_FLAGS= (none again)" -- -DCMAKE_CXX_FLAGS=
configured hardened "then -O1 with -DMATICE_HARDENING=ON" -- -DCMAKE_CXX_FLAGS=-O1 -DMATICE_HARDENING=ON
configured hardened "then -O1 again, MATICE_HARDENING=ON from the cache" -- -DCMAKE_CXX_FLAGS=-O1
configured "not hardened" "then no flags with -DMATICE_HARDENING=OFF" -- -DCMAKE_CXX_FLAGS= -DMATICE_HARDENING=OFF
configured "not hardened" "then no flags again, MATICE_HARDENING=OFF from the cache"
configured hardened "then -DMATICE_HARDENING= (the flags decide again)" -- -DMATICE_HARDENING=
configured hardened "then -O1 with -DMATICE_HARDENING:BOOL=ON" -- -DCMAKE_CXX_FLAGS=-O1 -DMATICE_HARDENING:BOOL=ON
configured hardened "then -O1 again, MATICE_HARDENING:BOOL=ON from the cache"
configured refused "then -DMATICE_HARDENING=maybe" -- -DMATICE_HARDENING=maybe
if ! grep -q "MATICE_HARDENING is 'maybe': give ON, OFF, or an empty value" "$scratch/output"; then
    echo "WRONG: -DMATICE_HARDENING=maybe was refused without saying what to give"
    wrong=1
fi
# A cache as versions that kept their own decision in MATICE_HARDENING
# left it: typed BOOL, without the cache's form.
configured hardened "then no flags, MATICE_HARDENING empty" -- -DCMAKE_CXX_FLAGS= -DMATICE_HARDENING=
sed -i 's/^MATICE_HARDENING:STRING=.*/MATICE_HARDENING:BOOL=ON/; /^MATICE_CACHE_FORM:/d' "$build/CMakeCache.txt"
configured "not hardened" "then -O1, in the cache an earlier version left with MATICE_HARDENING:BOOL=ON" \
    -- -DCMAKE_CXX_FLAGS=-O1
grep -q "MATICE_HARDENING=ON, which an earlier version of this configure kept (its own decision, or one given by \
hand then), is dropped" "$scratch/output" ||
    { echo "WRONG: the earlier version's MATICE_HARDENING was dropped without a word"; wrong=1; }
# A choice given on the command line to such a tree stands, typed or not.
for given in -DMATICE_HARDENING:BOOL=OFF -DMATICE_HARDENING=OFF; do
    sed -i 's/^MATICE_HARDENING:[A-Z]*=.*/MATICE_HARDENING:BOOL=ON/; /^MATICE_CACHE_FORM:/d' "$build/CMakeCache.txt"
    configured "not hardened" "then no flags with $given, in the cache an earlier version left" \
        -- -DCMAKE_CXX_FLAGS= "$given"
    configured "not hardened" "then no flags again, MATICE_HARDENING=OFF from the cache"
done
configured hardened "then -DMATICE_HARDENING= (the flags decide again)" -- -DMATICE_HARDENING=
# CPPFLAGS alone where the environment counts: the flags' entries taken out
# of the cache (-U), which CMake then fills anew, as at a first configure.
configured hardened "then CPPFLAGS=-DNDEBUG alone, the flags' entries taken out of the cache" CPPFLAGS=-DNDEBUG \
    -- -U CMAKE_CXX_FLAGS -U CMAKE_EXE_LINKER_FLAGS
configured "not hardened" "then CXXFLAGS=-O2 -g, the flags' entries taken out again" "CXXFLAGS=-O2 -g" \
    -- -U CMAKE_CXX_FLAGS -U CMAKE_EXE_LINKER_FLAGS

# The rows judged: one that expects what configure does not do must be WRONG.
if (wrong=0 && configured "not hardened" "no flags, said to be not hardened" -- -DCMAKE_CXX_FLAGS= \
    -DCMAKE_EXE_LINKER_FLAGS= > "$scratch/judged" && exit "$wrong"); then
    echo "WRONG: a row that expects what configure does not do passed"
    wrong=1
else
    echo "ok: a row that expects what configure does not do is WRONG"
fi
exit "$wrong"
