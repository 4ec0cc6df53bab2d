#!/bin/bash
# SPDX-License-Identifier: MIT
# Configure's verdict on each MATICE_EXTRA of a table: pairs it must take,
# and pairs it must refuse with a message that names the pair and says why,
# each beside the pair just inside the same limit. Nothing is built: one
# build directory is configured afresh, then again for every row, with the
# compiler of the build that runs this.
#
# usage: extra_sizes.sh CMAKE CXX_COMPILER SOURCE_DIR
set -u
cmake=$1 compiler=$2 source=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
wrong=0

# usage: configured BUILD_TESTING EXTRA [TEXT]
# Configures with MATICE_EXTRA=EXTRA: without TEXT it must succeed; with
# TEXT, an extended regular expression over the whole output, it must fail
# saying it. What the tests need is not looked for: no row gets as far as
# the tests.
configured() {
    local testing=$1 extra=$2 text=${3:-} said status=0
    "$cmake" -S "$source" -B "$scratch/build" -DCMAKE_CXX_COMPILER="$compiler" -DBUILD_TESTING="$testing" \
        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON -DMATICE_EXTRA="$extra" \
        > "$scratch/output" 2>&1 || status=$?
    # CMake wraps a long message over lines, indented.
    said=$(tr -s ' \n' '  ' < "$scratch/output")
    if [ -z "$text" ] && [ "$status" -ne 0 ]; then
        echo "WRONG: MATICE_EXTRA=$extra (tests $testing) was refused"
    elif [ -n "$text" ] && [ "$status" -eq 0 ]; then
        echo "WRONG: MATICE_EXTRA=$extra (tests $testing) was accepted"
    elif [ -n "$text" ] && ! grep -Eq -- "$text" <<< "$said"; then
        echo "WRONG: MATICE_EXTRA=$extra (tests $testing) was refused without '$text'"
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
configured OFF "46341:46341" "'46341:46341' is too large: .* the largest size that fits is 46340"
# With the tests, the sizes of the test-only programs are taken. The
# refusal comes before the tests are configured.
for size in 1 10 32768; do
    configured ON "$size:$size" "'$size:$size' would build matice$size, which is also a test-only variant \(sizes 1, 10 and 32768\)"
done
exit "$wrong"
