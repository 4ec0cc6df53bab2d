#!/bin/bash
# SPDX-License-Identifier: MIT
# Fails, naming them, where two inputs or expected files (gaus.txt, stdout,
# gaused.txt) of the cases, or a case's and a bundled example's input, are
# copies of each other instead of one file and a relative symbolic link to
# it. Only the examples' inputs count: a run there leaves its gaused.txt.
#
# usage: no_copies.sh CASES_DIR EXAMPLES_DIR
set -euo pipefail
copies=$({ find "$1" -type f \( -name gaus.txt -o -name stdout -o -name gaused.txt \) -print0
    find "$2" -type f -name gaus.txt -print0; } | xargs -0 md5sum |
    sort | awk '$1 == previous { print kept " and " $2 } { if ($1 != previous) kept = $2; previous = $1 }')
if [ -n "$copies" ]; then
    echo "copies, where one should be a relative symbolic link to the other:"
    echo "$copies"
    exit 1
fi
echo "no copies among the cases' inputs and expected files"
