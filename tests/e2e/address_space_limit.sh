#!/bin/bash
# SPDX-License-Identifier: MIT
# Runs a command with an address-space limit KIB kibibytes above the least
# it needs for a whole run on an empty gaus.txt: a run that, with no limit,
# gives the same standard output, nothing on standard error and status 0.
# That least is found here, by running the command so in a scratch
# directory, since it is the C library's and the build's own and differs
# between releases, compilers and wrappers. So the command has room to
# start and to show a matrix, and no more than KIB for what its input
# makes it allocate beyond that.
#
# usage: address_space_limit.sh KIB COMMAND...
set -u
kib=$1
shift
probe=$(mktemp -d) || exit 1
trap 'rm -rf "$probe"' EXIT
: > "$probe/gaus.txt"
# usage: probe_run LIMIT OUT COMMAND...  (LIMIT in KiB, or unlimited)
probe_run() {
    local limit=$1 out=$probe/$2
    shift 2
    # (A run killed by a signal, as one at too low a limit is, said by this
    # shell nowhere: the command's own standard error is judged.)
    { (cd "$probe" && ulimit -S -v "$limit" && exec "$@") > "$out" 2> "$probe/stderr" < /dev/null; } 2> /dev/null
}
# usage: runs_whole LIMIT COMMAND...
runs_whole() {
    local limit=$1
    shift
    probe_run "$limit" limited "$@" && [ ! -s "$probe/stderr" ] && cmp -s "$probe/limited" "$probe/unlimited"
}
probe_run unlimited unlimited "$@" || { echo "the command fails with no limit on its address space" >&2; exit 77; }
# Doubled until it runs, then halved between the last two to 64 KiB.
low=0 high=1024
until runs_whole "$high" "$@"; do
    low=$high high=$((high * 2))
    [ "$high" -le $((64 * 1024 * 1024)) ] || { echo "the command does not run under 64 GiB of address space" >&2; exit 77; }
done
while [ $((high - low)) -gt 64 ]; do
    middle=$(((low + high) / 2))
    if runs_whole "$middle" "$@"; then high=$middle; else low=$middle; fi
done
rm -rf "$probe"
trap - EXIT
ulimit -S -v $((high + kib)) && exec "$@"
