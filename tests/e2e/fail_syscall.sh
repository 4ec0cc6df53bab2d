#!/bin/bash
# SPDX-License-Identifier: MIT
# Runs a command under strace, which makes the WHEN-th SYSCALL (read or write)
# on FILE fail with ERRNO; all other calls go through.
#
# usage: fail_syscall.sh SYSCALL ERRNO WHEN FILE COMMAND...
syscall=$1 errno=$2 when=$3 file=$4
shift 4
command -v strace >/dev/null || { echo "strace not found (apt-get install strace)" >&2; exit 77; }
# LeakSanitizer cannot work under ptrace; the other sanitizers still do.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
exec strace -f -qq -o /dev/null -P "$file" -e trace="$syscall" \
    -e inject="$syscall:error=$errno:when=$when" "$@"
