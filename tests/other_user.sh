#!/bin/bash
# SPDX-License-Identifier: MIT
# Prints a user ID for a run's other user, chosen as systemd's DynamicUser=
# chooses one: from 61184 to 65519, named by no account and no group, and
# no process's (real, effective, saved or file system ID, user or group),
# so that nothing else on the machine is that user; its group is the same
# number. Root must be able to switch to it. The IDs given are passed over,
# for a third user beside the other. Fails, saying why, where none can be
# had: not root, or root in a user namespace that maps root alone.
#
# usage: other_user.sh [ID_TO_PASS_OVER]...
set -u
[ "$(id -u)" -eq 0 ] || { echo "only root can switch to another user" >&2; exit 1; }
first=61184 count=4336
declare -A taken
# (Through cat, which goes on past a process that ended since the list was
# made, as awk may not.)
for id in "$@" $(cat /proc/[0-9]*/status 2> /dev/null | awk '/^(Uid|Gid):/ { print $2, $3, $4, $5 }'); do
    taken[$id]=1
done
start=$((RANDOM % count))
for ((i = 0; i < count; i++)); do
    id=$((first + (start + i) % count))
    [ -n "${taken[$id]:-}" ] && continue
    getent passwd "$id" > /dev/null && continue
    getent group "$id" > /dev/null && continue
    if ! setpriv --reuid="$id" --regid="$id" --clear-groups true 2> /dev/null; then
        echo "root here cannot switch to user ID $id (a user namespace that maps root alone?)" >&2
        exit 1
    fi
    echo "$id"
    exit 0
done
echo "every user ID from $first to $((first + count - 1)) is an account's, a group's or a process's" >&2
exit 1
