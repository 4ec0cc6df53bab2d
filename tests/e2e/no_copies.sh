#!/bin/bash
# SPDX-License-Identifier: MIT
# Fails, naming them, where two inputs or expected files (gaus.txt, stdout,
# gaused.txt) of the cases, or a case's and a bundled example's input, are
# copies of each other instead of one file and a relative symbolic link to
# it; and where a link among them is absolute, or leads nowhere, as an
# absolute one does in any other clone. Only the examples' inputs count: a
# run there leaves its gaused.txt.
#
# usage: no_copies.sh CASES_DIR EXAMPLES_DIR
set -euo pipefail
failed=0
links=$(find "$1" "$2" -type l \( -lname '/*' -o -xtype l \) -printf '%p -> %l\n')
if [ -n "$links" ]; then
    echo "links that are absolute or lead nowhere, where each should be a relative symbolic link within the tree:"
    echo "$links"
    failed=1
fi
declare -A first
copies=""
while IFS= read -r -d '' line; do
    sum=${line%% *} path=${line#*  }
    if [ -n "${first[$sum]:-}" ]; then
        copies+="${first[$sum]} and $path"$'\n'
    else
        first[$sum]=$path
    fi
done < <({ find "$1" -type f \( -name gaus.txt -o -name stdout -o -name gaused.txt \) -print0
    find "$2" -type f -name gaus.txt -print0; } | sort -z | xargs -0 -r md5sum -z)
if [ -n "$copies" ]; then
    echo "copies, where one should be a relative symbolic link to the other:"
    printf '%s' "$copies"
    failed=1
fi
[ "$failed" -eq 0 ] && echo "no copies among the cases' inputs and expected files, and no link absolute or broken"
exit "$failed"
