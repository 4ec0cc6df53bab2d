# SPDX-License-Identifier: MIT
# Sourced by a bash script: room_in DIR fails, saying so, where DIR,
# scratch space that the script has just made, has no room for the 64 KiB
# that the outputs it keeps there may take: a program's write to a full file
# system is lost without a word, and what it left would pass for another
# output of its own. (Written by the shell itself, which a run of every
# case can afford.)
#
# usage: . room_in.sh; room_in DIR
room_in() {
    { printf '%65536s' '' > "$1/room" && : > "$1/room"; } 2> /dev/null && return 0
    echo "no room for what a run leaves in the scratch space $1 (is TMPDIR full?)"
    return 1
}
