#!/bin/bash
# SPDX-License-Identifier: MIT
# Runs a command in a mount namespace of its own whose /dev is an empty
# tmpfs (needs root): no /dev/null, no /dev/tty, nothing, as in a minimal
# chroot or container. Where no such namespace can be made, exits with 77
# and says why on standard error.
#
# usage: empty_dev.sh COMMAND...
holder=$(findmnt -n -o TARGET -T /dev) && unshare -m --propagation unchanged true 2>/dev/null ||
    { echo "no mount namespace of its own can be made here" >&2; exit 77; }
exec unshare -m --propagation unchanged bash -c \
    'mount --make-rprivate "$1" && mount -t tmpfs -o mode=755 none /dev && shift && exec "$@"' \
    - "$holder" "$@"
