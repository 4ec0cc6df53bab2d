#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Fails unless every test of a build tree starts from the environment
tests/clean_start.sh builds: its command is bash -p, that script, and its
arguments up to "--". Reads what ctest --show-only=json-v1 prints.

usage: ctest --test-dir BUILD_DIR --show-only=json-v1 | started_clean.py LAUNCHER
"""
import json
import sys


def main():
    launcher = sys.argv[1]
    tests = json.load(sys.stdin).get("tests", [])
    unclean = [t["name"] for t in tests
               if t.get("command", [])[1:3] != ["-p", launcher] or "--" not in t["command"]]
    if not tests:
        print("no tests registered")
        return 1
    if unclean:
        print("not started by %s: %s" % (launcher, " ".join(unclean)))
        return 1
    print("all %d tests start clean" % len(tests))
    return 0


if __name__ == "__main__":
    sys.exit(main())
