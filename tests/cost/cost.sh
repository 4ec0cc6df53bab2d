#!/bin/bash
# SPDX-License-Identifier: MIT
# Prints the instructions each program of PROGRAM_LIST (lines of NAME SIZE
# BOUND) that has a bundled example executes for a whole run on it, counted
# by callgrind (repeatable on a busy machine), beside those of plain_cSIZE,
# the same run as a plain C program built with the same flags, which must
# print the same bytes. Fails when a program or its yardstick is not there,
# when a bundled example has no program in the list, and when a program
# needs more than 1.02 times what plain C needs.
#
# usage: cost.sh PROGRAM_LIST BUILD_DIR PLAIN_C_DIR
set -eu
list=$1
build_dir=$(cd "$2" && pwd)
plain_dir=$(cd "$3" && pwd)
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
. "$(dirname "$0")/../room_in.sh"
room_in "$scratch"

# usage: instructions PROGRAM  (in $scratch, whose output it keeps as PROGRAM's name)
# (Without inlined frames, which no count needs, callgrind starts sooner.)
instructions() {
    local name=${1##*/}
    (cd "$scratch" && valgrind --tool=callgrind --callgrind-out-file=/dev/null --read-inline-info=no "$1" 2>&1 >"$name.stdout" </dev/null |
        sed -n 's/.*Collected : *//p' && mv gaused.txt "$name.gaused")
}

refused=$(bash "$(dirname "$0")/../valgrind_may_run.sh" "$build_dir"/matice* "$plain_dir"/plain_c*) ||
    { echo "skipped: $refused: run this as its owner"; exit 77; }

# The programs to measure, NAME:SIZE: those of the list with a bundled example.
wanted=()
while read -r name size _; do
    if [ -f "$examples/$name/gaus.txt" ]; then
        wanted+=("$name:$size")
    else
        echo "$name: no bundled example, not measured"
    fi
done < "$list"
for example in "$examples"/*/; do
    example=${example%/} && example=${example##*/}
    [[ " ${wanted[*]} " == *" $example:"* ]] || { echo "examples/$example has no program in the list"; exit 1; }
done
for program in "${wanted[@]}"; do
    [ -x "$build_dir/${program%:*}" ] || { echo "${program%:*} is not there, in $build_dir"; exit 1; }
    [ -x "$plain_dir/plain_c${program#*:}" ] || { echo "plain_c${program#*:} is not there, in $plain_dir"; exit 1; }
done

status=0
measured=()
printf '%-8s %12s %12s %6s\n' program instructions "plain C" ratio
for program in "${wanted[@]}"; do
    name=${program%:*} size=${program#*:}
    # (Written, not copied: a read-only example would give a copy its mode.)
    cat "$examples/$name/gaus.txt" > "$scratch/gaus.txt"
    count=$(instructions "$build_dir/$name")
    plain=$(instructions "$plain_dir/plain_c$size")
    for output in stdout gaused; do
        cmp -s "$scratch/$name.$output" "$scratch/plain_c$size.$output" ||
            { echo "plain_c$size does not do the same run as $name ($output differs)"; exit 1; }
    done
    ratio=$(awk -v a="$count" -v b="$plain" 'BEGIN { printf "%.4f", a / b }')
    printf '%-8s %12s %12s %6s\n' "$name" "$count" "$plain" "$ratio"
    if [ "$((count * 100))" -gt "$((plain * 102))" ]; then
        echo "$name needs more than 1.02 times the plain C program"
        status=1
    fi
    measured+=("$program")
done
echo "measured: ${measured[*]%:*}"
[ "${measured[*]}" = "${wanted[*]}" ] || { echo "not all measured: ${wanted[*]%:*}"; exit 1; }
exit $status
