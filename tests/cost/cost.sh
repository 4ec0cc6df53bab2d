#!/bin/bash
# SPDX-License-Identifier: MIT
# Prints the instructions each deliverable executes for a whole run on its
# bundled example, counted by callgrind (repeatable on a busy machine),
# beside those of plain_cN, the same run as a plain C program built with the
# same flags, which must print the same bytes. With --check, fails when a
# deliverable needs more than 1.02 times what the plain C program needs.
#
# usage: cost.sh BUILD_DIR PLAIN_C_DIR [--check]
set -eu
build_dir=$(cd "$1" && pwd)
plain_dir=$(cd "$2" && pwd)
check=${3:-}
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# usage: instructions PROGRAM  (in $scratch, whose output it keeps as PROGRAM's name)
instructions() {
    local name=${1##*/}
    (cd "$scratch" && valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" 2>&1 >"$name.stdout" |
        sed -n 's/.*Collected : *//p' && mv gaused.txt "$name.gaused")
}

status=0
printf '%-8s %12s %12s %6s\n' program instructions "plain C" ratio
for size in 3 4 5 6; do
    cp "$examples/matice$size/gaus.txt" "$scratch/gaus.txt"
    count=$(instructions "$build_dir/matice$size")
    plain=$(instructions "$plain_dir/plain_c$size")
    for output in stdout gaused; do
        cmp -s "$scratch/matice$size.$output" "$scratch/plain_c$size.$output" ||
            { echo "plain_c$size does not do the same run as matice$size ($output differs)"; exit 1; }
    done
    ratio=$(awk -v a="$count" -v b="$plain" 'BEGIN { printf "%.3f", a / b }')
    printf '%-8s %12s %12s %6s\n' "matice$size" "$count" "$plain" "$ratio"
    if [ "$check" = --check ] && [ "$((count * 100))" -gt "$((plain * 102))" ]; then
        echo "matice$size needs more than 1.02 times the plain C program"
        status=1
    fi
done
exit $status
