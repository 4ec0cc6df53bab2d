#!/bin/bash
# SPDX-License-Identifier: MIT
# Runs a command with its standard output on a pipe whose reader has already
# gone, as when the reader of "matice6 | head -c 10" has read its ten bytes.
# The command starts only once the read end is closed, so its first write of
# standard output fails every time.
fifo=$(mktemp -u)
mkfifo "$fifo" || exit 1
{ read -r < "$fifo"; rm -f "$fifo"; "$@"; } | { exec <&-; echo > "$fifo"; }
exit "${PIPESTATUS[0]}"
