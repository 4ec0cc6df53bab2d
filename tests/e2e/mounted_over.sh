#!/bin/bash
# SPDX-License-Identifier: MIT
# Runs a command in a mount namespace of its own (needs root) where
# "mount MOUNT_ARGUMENT... TARGET" has been done: a read-only file bound over
# /dev/null, that cannot be opened for writing, as in a tight sandbox; over
# gaus.txt itself, so that it is on a read-only mount; an empty tmpfs over
# /dev, as in a minimal chroot or container. Only the mount holding TARGET
# is made private there, which works in a chroot too, where / may be no
# mount point. Where no such namespace can be made, exits with 77 and says
# why on standard error.
#
# usage: mounted_over.sh TARGET MOUNT_ARGUMENT... -- COMMAND...
target=$1
shift
mount_arguments=()
while [ "$1" != -- ]; do mount_arguments+=("$1"); shift; done
shift
if [ -z "${MOUNTED_OVER_INSIDE:-}" ]; then
    holder=$(findmnt -n -o TARGET -T "$target") && unshare -m --propagation unchanged true 2>/dev/null ||
        { echo "no mount namespace of its own can be made here" >&2; exit 77; }
    MOUNTED_OVER_INSIDE=$holder exec unshare -m --propagation unchanged bash "$0" "$target" "${mount_arguments[@]}" -- "$@"
fi
mount --make-rprivate "$MOUNTED_OVER_INSIDE" && mount "${mount_arguments[@]}" "$target" || exit 1
unset MOUNTED_OVER_INSIDE
exec "$@"
