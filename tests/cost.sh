#!/bin/bash
# SPDX-License-Identifier: MIT
# Prints the instructions each deliverable executes for a whole run on its
# bundled example, counted by callgrind (repeatable on a busy machine).
# With --check, fails when a deliverable needs more than its ceiling: a quarter
# above what a plain C program doing the same run takes on Debian 12 (x86-64),
# loose enough for another processor's library variants. Loading the C++
# runtime as a shared library (1.6 million more) or iostreams would break it.
#
# usage: cost.sh BUILD_DIR [--check]
set -eu
build_dir=$(cd "$1" && pwd)
check=${2:-}
declare -A ceiling=([3]=360000 [4]=557000 [5]=861000 [6]=1300000)
examples=$(cd "$(dirname "$0")/../examples" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

status=0
for size in 3 4 5 6; do
    cp "$examples/matice$size/gaus.txt" "$scratch/gaus.txt"
    count=$(cd "$scratch" && valgrind --tool=callgrind --callgrind-out-file=/dev/null \
                "$build_dir/matice$size" 2>&1 >/dev/null | sed -n 's/.*Collected : *//p')
    printf 'matice%s %s instructions\n' "$size" "$count"
    if [ "$check" = --check ] && [ "$count" -gt "${ceiling[$size]}" ]; then
        echo "matice$size needs more than ${ceiling[$size]} instructions"
        status=1
    fi
done
exit $status
