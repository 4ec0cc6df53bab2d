#!/bin/bash
# SPDX-License-Identifier: MIT
# Runs a command with gaus.txt a FIFO, as when another program feeds the
# matrix: the writer sends what gaus.txt held and then keeps its end open
# until the command has ended. A reader that asks for more than it needs
# waits there for ever, until the case's timeout ends it.
#
# usage: fifo_held_open.sh COMMAND...
mv gaus.txt numbers && mkfifo gaus.txt || exit 1
{ cat numbers && exec sleep 600; } > gaus.txt 2>/dev/null &
writer=$!
"$@"
status=$?
kill "$writer" 2>/dev/null
exit "$status"
