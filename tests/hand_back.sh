#!/bin/sh
# SPDX-License-Identifier: MIT
# Run by ctest after its tests, in the directory it ran in
# (CTEST_CUSTOM_POST_TEST, from CTestCustom.cmake). As root in a tree that
# another user owns, which root runs only for an owner it trusts, it hands
# that owner the two directories CTest writes its logs in, each alone,
# without following a link, so that the owner's own run can replace what
# root's left there and the owner can remove the tree.
[ "$(id -u)" -eq 0 ] || exit 0
owner=$(stat -c %u:%g .) || exit 1
[ "$owner" = 0:0 ] && exit 0
for directory in Testing Testing/Temporary; do
    if [ -d "$directory" ] && [ ! -L "$directory" ]; then
        chown -h "$owner" "$directory" || exit 1
    fi
done
