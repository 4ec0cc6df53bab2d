#!/bin/bash
# SPDX-License-Identifier: MIT
# Writes the end-to-end cases that any size fits, for a program built with
# SIZE and BOUND (such as those MATICE_EXTRA adds), as case directories
# NAME_* in DIR: a missing gaus.txt, and the identity matrix, which every
# column leaves as it is. The expected bytes are put together from the
# fixed texts of a display ("   1.00 ", "1.000000"), never taken from a
# program. A block above 64 x 64 is not loaded: its run would not fit a
# test's time. The programs it is run for take their size (MATICE_EXTRA
# refuses a pair whose size its bound refuses); those that refuse it,
# matice0, maticeneg and matice10, have cases of their own in cases/.
#
# usage: sized_cases.sh NAME SIZE BOUND DIR
set -eu
name=$1 size=$2 bound=$3 dir=$4
mkdir -p "$dir"

# usage: new_case SUFFIX  (a fresh case directory for NAME, in $case)
new_case() {
    case=$dir/${name}_$1
    rm -rf "$case" && mkdir "$case"
    echo "$name" > "$case/command"
    echo tests/e2e/sized_cases.sh > "$case/written_by"
}

new_case missing_input
printf 'Chyba pri otevreni souboru \nSpatna velikost, konec...\n' > "$case/stdout"

if [ "$size" -lt 1 ] || [ "$size" -gt "$bound" ]; then
    echo "$name: its size $size lies outside 1 to its bound $bound: no program is built so" >&2
    exit 1
fi
if [ "$size" -le 64 ]; then
    new_case identity_unchanged
    # usage: identity ONE ZERO ROW_END  (the identity, an entry at a time)
    identity() {
        local i j
        for ((i = 0; i < size; i++)); do
            for ((j = 0; j < size; j++)); do
                if [ "$i" -eq "$j" ]; then printf '%s' "$1"; else printf '%s' "$2"; fi
            done
            printf "$3"
        done
    }
    identity '1 ' '0 ' '\n' > "$case/gaus.txt"
    display=$(identity '   1.00 ' '   0.00 ' '\n'; echo x)
    display=${display%x}$'\n'
    {
        printf 'Velikost matice: %s\nNactena matice:\n' "$size"
        printf '%s' "$display" Eliminace...$'\n'
        for ((k = 0; k <= size; k++)); do printf '%s' "$display"; done
    } > "$case/stdout"
    identity 1.000000$'\n' 0.000000$'\n' '' > "$case/gaused.txt"
fi
