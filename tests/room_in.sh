#!/bin/bash
# SPDX-License-Identifier: MIT
# Fails, saying so, where DIR, scratch space that a script has just made,
# has no room for the 64 KiB that the outputs it keeps there may take: a
# program's write to a full file system is lost without a word, and what
# it left would pass for another output of its own.
#
# usage: room_in.sh DIR
if ! head -c 65536 /dev/zero 2> /dev/null > "$1/room" || ! rm "$1/room"; then
    rm -f "$1/room"
    echo "no room for what a run leaves in the scratch space $1 (is TMPDIR full?)"
    exit 1
fi
