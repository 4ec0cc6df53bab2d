#!/bin/bash
# SPDX-License-Identifier: MIT
# Runs a command where /dev/null cannot be opened for writing, as in a tight
# sandbox: a read-only file is mounted over it, in a mount namespace of the
# command's own (needs root). Only /dev is made private there, which works in
# a chroot too, where / is no mount point.
blocker=$(mktemp)
trap 'rm -f "$blocker"' EXIT
unshare -m --propagation unchanged bash -c \
    'mount --make-rprivate /dev && mount --bind -o ro "$1" /dev/null && shift && exec "$@"' - "$blocker" "$@"
