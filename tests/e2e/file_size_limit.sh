#!/bin/bash
# SPDX-License-Identifier: MIT
# Runs a command that may write files of at most KIB kibibytes. Its standard
# output passes through a pipe, which the limit does not touch; with
# --unpiped it goes wherever the caller sent it, under the limit too.
#
# usage: file_size_limit.sh [--unpiped] KIB COMMAND...
set -o pipefail
if [ "$1" = --unpiped ]; then
    shift
    ulimit -S -f "$1" && shift && exec "$@"
fi
kib=$1
shift
(ulimit -S -f "$kib" && exec "$@") | cat
