#!/bin/bash
# SPDX-License-Identifier: MIT
# Runs COMMAND in an environment built from nothing: what environment.list,
# beside this script, passes through from the caller or sets, then each
# VARIABLE=VALUE given here, which wins. Nothing else of the caller's
# environment reaches COMMAND, whatever its name. Start this script with
# bash -p, so that the caller's BASH_ENV, SHELLOPTS, BASHOPTS, GLOBIGNORE,
# CDPATH and exported functions do not reach it either.
#
# usage: bash -p clean_start.sh [--archive] [VARIABLE=VALUE]... -- COMMAND [ARGUMENT]...
#   --archive: the list's archive lines as well, for what fetches packages
#
# Sourced by a script (. clean_start.sh), it starts that script again so,
# under bash -p and as the same process, unless it already was: so a CI
# step or a test's script run by hand starts as it does under ctest. It
# passes --archive where the script set reaches_the_archive first.
# MATICE_CLEAN_START, the process's number, tells that it was.
if [ "${BASH_SOURCE[0]}" != "$0" ]; then
    [ "${MATICE_CLEAN_START:-}" = "$$" ] && return 0
    [ -f "$0" ] || { echo "clean_start.sh is sourced by a script, not by $0" >&2; exit 2; }
    exec bash -p "${BASH_SOURCE[0]}" ${reaches_the_archive:+--archive} -- bash -p "$0" "$@"
fi
list=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/environment.list
name_pattern='[A-Za-z_][A-Za-z0-9_]*'
archive=no
[ "${1-}" = --archive ] && archive=yes && shift
own=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    [[ $1 =~ ^$name_pattern= ]] || { echo "clean_start.sh: '$1' is not VARIABLE=VALUE" >&2; exit 2; }
    own+=("$1") && shift
done
[ $# -ge 2 ] || { echo "usage: bash -p clean_start.sh [--archive] [VARIABLE=VALUE]... -- COMMAND [ARGUMENT]..." >&2; exit 2; }
shift

# (bash's read would take a directory for an empty list, after a message
# of its own, and a NUL byte for no byte at all.)
[ -f "$list" ] && [ -r "$list" ] || { echo "clean_start.sh: $list is no regular file that it can read" >&2; exit 2; }
# (read finds a NUL byte, its delimiter here, or else the end of the file.)
! IFS= read -r -d '' _ < "$list" || { echo "clean_start.sh: $list holds a NUL byte" >&2; exit 2; }
kept=() number=0
while IFS= read -r line || [ -n "$line" ]; do
    number=$((number + 1))
    if [[ $line == '' || $line == '#'* ]]; then
        continue
    elif [[ $line =~ ^(pass|archive)\ ($name_pattern)$ ]]; then
        name=${BASH_REMATCH[2]}
        if [[ ${BASH_REMATCH[1]} == pass || $archive == yes ]] && [ -n "${!name+set}" ]; then
            kept+=("$name=${!name}")
        fi
    elif [[ $line =~ ^set\ ($name_pattern=(.*[^[:space:]])?)$ ]]; then
        kept+=("${BASH_REMATCH[1]}")
    else
        echo "$list, line $number: '$line' is none of 'pass NAME', 'set NAME=VALUE', 'archive NAME'," \
            "a comment or an empty line (no blanks but the one after the word)" >&2
        exit 2
    fi
done < "$list" || exit 2

# (Through sh, since env would take a command whose path holds "=" for
# one more variable.)
exec env -i "${kept[@]}" MATICE_CLEAN_START=$$ "${own[@]}" /bin/sh -c 'exec "$@"' - "$@"
