#!/bin/bash
# SPDX-License-Identifier: MIT
# Runs a command that may write files of at most KIB kibibytes; its standard
# output passes through a pipe, which the limit does not touch.
#
# usage: file_size_limit.sh KIB COMMAND...
set -o pipefail
kib=$1
shift
(ulimit -S -f "$kib" && exec "$@") | cat
