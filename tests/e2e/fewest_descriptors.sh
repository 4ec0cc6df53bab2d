#!/bin/bash
# SPDX-License-Identifier: MIT
# Runs a command with the fewest descriptors a run needs: the three standard
# ones and one file at a time. Whatever else the caller left open is closed
# first, so the limit leaves exactly one descriptor free.
#
# usage: fewest_descriptors.sh COMMAND...
for open_descriptor in /proc/$$/fd/*; do
    descriptor=${open_descriptor##*/}
    [ "$descriptor" -gt 2 ] && eval "exec $descriptor>&-"
done
ulimit -n 4 && exec "$@"
