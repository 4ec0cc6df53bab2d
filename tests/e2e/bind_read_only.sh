#!/bin/bash
# SPDX-License-Identifier: MIT
# Runs a command with FILE mounted read-only over TARGET, in a mount namespace
# of the command's own (needs root). Over /dev/null, that cannot be opened for
# writing, as in a tight sandbox; over gaus.txt itself, gaus.txt is on a
# read-only mount. Only the mount holding TARGET is made private there, which
# works in a chroot too, where / may be no mount point. Where no such
# namespace can be made, exits with 77 and says why on standard error.
#
# usage: bind_read_only.sh FILE TARGET COMMAND...
file=$1 target=$2
shift 2
holder=$(findmnt -n -o TARGET -T "$target") && unshare -m --propagation unchanged true 2>/dev/null ||
    { echo "no mount namespace of its own can be made here" >&2; exit 77; }
exec unshare -m --propagation unchanged bash -c \
    'mount --make-rprivate "$1" && mount --bind -o ro "$2" "$3" && shift 3 && exec "$@"' \
    - "$holder" "$file" "$target" "$@"
