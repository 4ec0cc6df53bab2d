#!/bin/bash
# SPDX-License-Identifier: MIT
# Whether the project's own hardening stands on the compile line of
# matice3 after each configure of one build directory, in turn: the flags
# given decide it at every configure, and MATICE_HARDENING, once set,
# decides it instead until it is set again. Nothing is built, and the flags
# of the environment this runs in are left out.
#
# usage: hardening_decided.sh CMAKE CXX_COMPILER SOURCE_DIR
set -u
cmake=$1 compiler=$2 source=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
wrong=0

# usage: configured EXPECTED WHAT ARGUMENTS...
# Configures with ARGUMENTS; EXPECTED is "hardened", "not hardened" or
# "refused".
configured() {
    local expected=$1 what=$2 found
    shift 2
    if ! env -u CXXFLAGS -u CPPFLAGS -u LDFLAGS "$cmake" -S "$source" -B "$scratch/build" -DCMAKE_CXX_COMPILER="$compiler" -DBUILD_TESTING=OFF "$@" \
        > "$scratch/output" 2>&1; then
        found=refused
    elif grep '"command":.*/src/matice\.cpp' "$scratch/build/compile_commands.json" | grep -q -- -fstack-protector-strong; then
        found=hardened
    else
        found="not hardened"
    fi
    if [ "$found" = "$expected" ]; then
        echo "ok: $what: $found"
    else
        echo "WRONG: $what: $found, not $expected"
        sed 's/^/    /' "$scratch/output"
        wrong=1
    fi
}

configured hardened "no flags"
configured "not hardened" "then -DCMAKE_CXX_FLAGS=-O1" -DCMAKE_CXX_FLAGS=-O1
configured "not hardened" "then the same again, from the cache"
configured hardened "then -DCMAKE_CXX_FLAGS= (none again)" -DCMAKE_CXX_FLAGS=
configured hardened "then -O1 with -DMATICE_HARDENING=ON" -DCMAKE_CXX_FLAGS=-O1 -DMATICE_HARDENING=ON
configured hardened "then -O1 again, MATICE_HARDENING=ON from the cache" -DCMAKE_CXX_FLAGS=-O1
configured "not hardened" "then no flags with -DMATICE_HARDENING=OFF" -DCMAKE_CXX_FLAGS= -DMATICE_HARDENING=OFF
configured "not hardened" "then no flags again, MATICE_HARDENING=OFF from the cache"
configured hardened "then -DMATICE_HARDENING= (the flags decide again)" -DMATICE_HARDENING=
configured refused "then -DMATICE_HARDENING=maybe" -DMATICE_HARDENING=maybe
if ! grep -q "MATICE_HARDENING is 'maybe': give ON, OFF, or an empty value" "$scratch/output"; then
    echo "WRONG: -DMATICE_HARDENING=maybe was refused without saying what to give"
    wrong=1
fi
exit "$wrong"
