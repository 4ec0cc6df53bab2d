#!/bin/bash
# SPDX-License-Identifier: MIT
# Fails, naming the first, where valgrind would refuse to run one of the
# PROGRAMs: it judges the mode of a program that this user does not own
# as anyone else's, root's too, and refuses one that others may not run.
#
# usage: valgrind_may_run.sh PROGRAM...
for program; do
    if [ -f "$program" ] && [ ! -O "$program" ] && [ $((8#$(stat -c %a "$program") & 1)) -eq 0 ]; then
        echo "valgrind runs $program, which others may not run, for its owner alone"
        exit 1
    fi
done
