#!/bin/bash
# SPDX-License-Identifier: MIT
# Configure's verdict on each MATICE_EXTRA of a table: pairs it must take,
# each then listed as the program of its size in plain decimal, and pairs
# it must refuse with a message that names the pair, says why and says how
# to go on, each beside the pair just inside the same limit. Nothing is
# built: one build directory is configured afresh, then again for every
# row, with the compiler of the build that runs this.
#
# usage: extra_sizes.sh CMAKE CXX_COMPILER SOURCE_DIR
set -u
cmake=$1 compiler=$2 source=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
wrong=0
way_on='Configure again with other pairs \(-DMATICE_EXTRA="7:9;12:12"\), or with -DMATICE_EXTRA= for none\.'

# usage: configured BUILD_TESTING EXTRA [TEXT]
# Configures with MATICE_EXTRA=EXTRA: without TEXT it must succeed and list
# a program maticeSIZE of SIZE and BOUND for each pair; with TEXT, an
# extended regular expression over the whole output, it must fail saying
# it and the way on. What the tests need is not looked for.
configured() {
    local testing=$1 extra=$2 text=${3:-} said status=0 pair missing=""
    "$cmake" -S "$source" -B "$scratch/build" -DCMAKE_CXX_COMPILER="$compiler" -DBUILD_TESTING="$testing" \
        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON -DMATICE_EXTRA="$extra" \
        > "$scratch/output" 2>&1 || status=$?
    # CMake wraps a long message over lines, indented.
    said=$(tr -s ' \n' '  ' < "$scratch/output")
    if [ -z "$text" ] && [ "$status" -eq 0 ]; then
        for pair in ${extra//;/ }; do
            grep -qx "matice${pair%%:*} ${pair%%:*} ${pair#*:}" "$scratch/build/programs.txt" || missing+=" $pair"
        done
    fi
    if [ -z "$text" ] && [ "$status" -ne 0 ]; then
        echo "WRONG: MATICE_EXTRA=$extra (tests $testing) was refused"
    elif [ -n "$missing" ]; then
        echo "WRONG: MATICE_EXTRA=$extra (tests $testing) was taken, but programs.txt lacks$missing:"
        sed 's/^/    /' "$scratch/build/programs.txt"
    elif [ -n "$text" ] && [ "$status" -eq 0 ]; then
        echo "WRONG: MATICE_EXTRA=$extra (tests $testing) was accepted"
    elif [ -n "$text" ] && ! grep -Eq -- "$text" <<< "$said"; then
        echo "WRONG: MATICE_EXTRA=$extra (tests $testing) was refused without '$text'"
    elif [ -n "$text" ] && ! grep -Eq -- "$way_on" <<< "$said"; then
        echo "WRONG: MATICE_EXTRA=$extra (tests $testing) was refused without the way on, '$way_on'"
    else
        echo "ok: MATICE_EXTRA=$extra (tests $testing): ${text:-accepted}"
        return
    fi
    sed 's/^/    /' "$scratch/output"
    wrong=1
}

configured OFF ""
configured OFF "8:8"
configured OFF "8:7" "'8:7' would build matice8, which could never run: its size 8 lies outside 1 to its bound 7"
configured OFF "7:0" "'7:0' would build matice7, which could never run: its size 7 lies outside 1 to its bound 0"
configured OFF "1:1"
configured OFF "0:9" "'0:9' would build matice0, which could never run: its size 0 lies outside 1 to its bound 9"
configured OFF "-3:9" "'-3:9' is not SIZE:BOUND"
configured OFF "7" "'7' is not SIZE:BOUND"
configured OFF "7:9;12:12"
configured OFF "7:9;7:12" "'7:12' would build matice7, which this build already has"
configured OFF "6:9" "'6:9' would build matice6, which this build already has"
configured OFF "46340:46340"
# Plain decimal only: the compiler would read a leading zero as octal.
leading_zero="has a leading zero, which the compiler would take for an octal number: write the pair in plain decimal"
configured OFF "03:9" "'03:9' $leading_zero, as 3:9"
configured OFF "010:10" "'010:10' $leading_zero, as 10:10"
configured OFF "9:010" "'9:010' $leading_zero, as 9:10"
configured OFF "0007:9" "'0007:9' $leading_zero, as 7:9"
configured OFF "8:09" "'8:09' $leading_zero, as 8:9"
configured OFF "7:000000000000000000009" "'7:000000000000000000009' $leading_zero, as 7:9"
configured OFF "10:10"
configured OFF "9:10"
# The size is compared with BOUND as an int.
configured OFF "7:2147483647"
above_int="has a BOUND above 2147483647, the largest int"
configured OFF "7:2147483648" "'7:2147483648' $above_int"
configured OFF "7:99999999999999999999" "'7:99999999999999999999' $above_int"
configured OFF "7:18446744073709551617" "'7:18446744073709551617' $above_int"
configured OFF "46341:46341" "'46341:46341' is too large: .* the largest size that fits is 46340"
# With the tests, the sizes of the test-only programs are taken. The
# refusal comes before the tests are configured.
for size in 1 10 32768; do
    configured ON "$size:$size" "'$size:$size' would build matice$size, which is also a test-only variant \(sizes 1, 10 and 32768\)"
done
configured ON "01:9" "'01:9' $leading_zero, as 1:9"
configured ON "2:2"

# A refusal in a new build directory comes before any probe of the
# compiler, so CMake points at no log: none would hold anything of it.
"$cmake" -S "$source" -B "$scratch/new" -DCMAKE_CXX_COMPILER="$compiler" -DBUILD_TESTING=ON -DMATICE_EXTRA=8:7 \
    > "$scratch/output" 2>&1
if grep -q "See also" "$scratch/output"; then
    echo "WRONG: a refusal in a new build directory points at a log:"
    sed 's/^/    /' "$scratch/output"
    wrong=1
else
    echo "ok: a refusal in a new build directory points at no log"
fi
exit "$wrong"
