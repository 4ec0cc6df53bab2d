# SPDX-License-Identifier: MIT
# Sourced by every script in .ci: strict mode, the project's root as the
# working directory, a scratch directory removed at the end, and the helpers
# the steps share. Every step builds in a directory of its own (build-*).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$(pwd)
jobs=$(nproc)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

step() { printf '\n=== %s\n' "$*"; }

# usage: once_on_every_compile_line FLAG FILE
# Fails unless FILE (a build log or compile_commands.json) has compile lines
# and FLAG stands exactly once on each.
once_on_every_compile_line() {
    awk -v flag="$1" '/(c\+\+|cc) .* -c [^ ]+\.(cpp|c)"?,?$/ {
            lines++; n = 0
            for (i = 1; i <= NF; i++) if ($i == flag) n++
            if (n != 1) { print flag " " n " times on: " $0; bad = 1 }
        }
        END { if (!lines) print "no compile lines"; exit bad || !lines }' "$2"
}

# usage: no_warnings LOG NAME
# Fails when the build log LOG of NAME has a compiler warning or a CMake
# warning from the project's own files.
no_warnings() {
    if grep -E ': warning: |CMake Warning at' "$1"; then echo "warnings in the $2 build"; return 1; fi
}

# usage: only_the_programs_built BUILD_DIR
# Fails when a build with BUILD_TESTING=OFF made any executable but the four.
only_the_programs_built() {
    local built
    built=$(cd "$1" && find . \( -name CMakeFiles -o -name _CPack_Packages \) -prune -o -type f -perm -u+x -print | sort)
    [ "$built" = "$(printf './matice%s\n' 3 4 5 6)" ] || { echo "BUILD_TESTING=OFF built:" $built; return 1; }
}

# usage: lintian_clean FILE... (lintian leaves a cache file in TMPDIR)
lintian_clean() {
    mkdir -p "$scratch/tmp"
    TMPDIR=$scratch/tmp lintian --fail-on error,warning "$@"
}

# The word dpkg's CPPFLAGS begin with on every release (-Wdate-time).
cppflags_word() { dpkg-buildflags --get CPPFLAGS | cut -d' ' -f1; }

# Other processors: Debian architecture, triple, emulator.
cross_targets=("arm64 aarch64-linux-gnu qemu-aarch64" "s390x s390x-linux-gnu qemu-s390x")
