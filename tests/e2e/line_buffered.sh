#!/bin/bash
# SPDX-License-Identifier: MIT
# Runs a command with its standard output line-buffered, through stdbuf.
# stdbuf preloads a library built for this machine, which a program of
# another processor or word size cannot load: for such a program (the last
# word of the command that is a program file, after any wrapper's) it exits
# with 77 and says why on standard error.
#
# usage: line_buffered.sh COMMAND...
kind() { readelf -h "$1" 2>/dev/null | grep -E '^ *(Class|Machine):'; }
program=""
for word in "$@"; do
    [ -f "$word" ] && [ -n "$(kind "$word")" ] && program=$word
done
if [ "$(kind "$program")" != "$(kind "$(command -v stdbuf)")" ]; then
    echo "stdbuf's library cannot be loaded into a program of another processor or word size" >&2
    exit 77
fi
# stdbuf's library comes first, before the sanitizers' runtime.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
exec stdbuf -oL "$@"
