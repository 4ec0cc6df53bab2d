#!/bin/bash
# SPDX-License-Identifier: MIT
# One static check of the sources, with the options CI judges with: the
# formatting (clang-format-19, one pinned version: another formats some
# constructs otherwise), cppcheck, or clang-tidy over BUILD_DIR's
# compile_commands.json. Without FILEs, the project's own sources. Exits
# with 77, naming the package to install, where the tool is missing.
#
# usage: static_analysis.sh format|cppcheck|tidy BUILD_DIR [FILE...]
set -u -o pipefail
check=$1 build_dir=$2
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)

# usage: needs COMMAND PACKAGE
needs() {
    command -v "$1" > /dev/null && return
    echo "skipped: $1 not found (apt-get install $2)"
    exit 77
}

case $check in
format)
    needs clang-format-19 clang-format-19
    # (Every C and C++ file of the sources, so that a new one is not left out.)
    if [ $# -eq 0 ]; then
        mapfile -t sources < <(find "$root/src" "$root/tests" "$root/bench" -type f \
            \( -name '*.cpp' -o -name '*.c' -o -name '*.h' \) | sort)
        set -- "${sources[@]}"
    fi
    clang-format-19 --style=file:"$root/.clang-format" --dry-run --Werror "$@"
    ;;
cppcheck)
    needs cppcheck cppcheck
    [ $# -gt 0 ] || set -- "$root/src/"
    cppcheck --enable=warning,style,performance,portability --error-exitcode=1 --inline-suppr --quiet \
        --std=c++17 --language=c++ -DVELIKOST_MATICE=3 -DMAX_VELIKOST=9 "$@"
    ;;
tidy)
    needs clang-tidy clang-tidy
    if [ $# -eq 0 ]; then
        # The source as matice3 compiles it, once: a build compiles it for
        # many programs, some with options for one compiler alone.
        needs python3 python3
        [ -f "$build_dir/compile_commands.json" ] ||
            { echo "no compile_commands.json in $build_dir: configure it first"; exit 1; }
        scratch=$(mktemp -d) || exit 1
        trap 'rm -rf "$scratch"' EXIT
        python3 - "$build_dir/compile_commands.json" "$scratch/compile_commands.json" << 'PYTHON' || exit 1
import json, sys
entries = [e for e in json.load(open(sys.argv[1])) if " -o CMakeFiles/matice3.dir/" in e["command"]]
if not entries:
    sys.exit("no compile command of matice3 in %s" % sys.argv[1])
json.dump(entries, open(sys.argv[2], "w"))
PYTHON
        build_dir=$scratch
        set -- "$root/src/matice.cpp"
    fi
    # clang-tidy counts on standard error what it hid in system headers
    # ("N warnings generated."), which is no finding of ours.
    clang-tidy -p "$build_dir" --config-file="$root/.clang-tidy" --quiet "$@" 2>&1 |
        sed -E '/^[0-9]+ warnings? generated\.$/d'
    ;;
*)
    echo "no check $check"
    exit 1
    ;;
esac
