#!/bin/bash
# SPDX-License-Identifier: MIT
# Runs a command under strace and fails when it opens gaus.txt or gaused.txt
# on a standard descriptor (0, 1 or 2), where console text would go into the
# file, or ends with one of them still open. With --without-stderr, the
# command starts with its standard error closed.
#
# usage: files_closed.sh [--without-stderr] COMMAND...
set -u
close_stderr=()
[ "$1" = --without-stderr ] && { close_stderr=(bash -c 'exec 2>&- && exec "$@"' -); shift; }
log=$(mktemp) || exit 1
trap 'rm -f "$log"' EXIT
command -v strace >/dev/null || { echo "strace not found (apt-get install strace)" >&2; exit 77; }
# LeakSanitizer cannot work under ptrace; the other sanitizers still do.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
strace -f -qq -o "$log" -e trace=open,openat,close "${close_stderr[@]}" "$@"
status=$?

declare -A open_files=()  # PID:DESCRIPTOR -> file name
failed=0
opened='^([0-9]+) +open(at)?\(.*"(gaus\.txt|gaused\.txt)".*\) += ([0-9]+)'
closed='^([0-9]+) +close\(([0-9]+)\) += 0'
while IFS= read -r line; do
    if [[ $line =~ $opened ]]; then
        process=${BASH_REMATCH[1]} name=${BASH_REMATCH[3]} descriptor=${BASH_REMATCH[4]}
        if [ "$descriptor" -le 2 ]; then
            echo "$name opened on standard descriptor $descriptor" >&2
            failed=1
        fi
        open_files[$process:$descriptor]=$name
    elif [[ $line =~ $closed ]]; then
        unset "open_files[${BASH_REMATCH[1]}:${BASH_REMATCH[2]}]"
    fi
done < "$log"
for key in "${!open_files[@]}"; do
    echo "${open_files[$key]} still open at exit (descriptor ${key#*:})" >&2
    failed=1
done
[ "$failed" -eq 0 ] || exit 1
exit "$status"
