# SPDX-License-Identifier: MIT
# Sourced by every script in .ci: strict mode, the project's root as the
# working directory, a scratch directory removed at the end, and the helpers
# the steps share. Every step builds in a directory of its own (build-*).
# A step runs from the environment tests/environment.list builds, as every
# test does, whoever started it and however, so that no variable, option,
# function or start file of the caller's rules it; the step that fetches
# packages says so first (reaches_the_archive=yes).
. "$(dirname "${BASH_SOURCE[0]}")/../tests/clean_start.sh"
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$(pwd)
jobs=$(nproc)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

step() { printf '\n=== %s\n' "$*"; }

# A compile line of a build log or of compile_commands.json, as an extended
# regular expression (its backslashes doubled, as awk -v takes them).
compile_line='(c\\+\\+|cc) .* -c [^ ]+\\.(cpp|c)"?,?$'

# usage: once_on_every_compile_line FLAG FILE
# Fails unless FILE (a build log or compile_commands.json) has compile lines
# and FLAG stands exactly once on each.
once_on_every_compile_line() {
    awk -v flag="$1" -v compile="$compile_line" '$0 ~ compile {
            lines++; n = 0
            for (i = 1; i <= NF; i++) if ($i == flag) n++
            if (n != 1) { print flag " " n " times on: " $0; bad = 1 }
        }
        END { if (!lines) print "no compile lines"; exit bad || !lines }' "$2"
}

# The words on a compile line that concern the feature FLAG turns on, as an
# extended regular expression: FLAG itself and what turns it off or changes it.
feature_words() {
    case $1 in
    -fstack-protector*) echo '-f(no-)?stack-protector(-[a-z]+)?' ;;
    -D_FORTIFY_SOURCE=*) echo '-[DU]_FORTIFY_SOURCE(=.*)?' ;;
    -f* | -m*) local name=${1#-?} && echo "${1:0:2}(no-)?${name%%=*}(=.*)?" ;;
    esac
}

# usage: decided_on_every_compile_line FLAG FILE
# Fails unless FILE has compile lines and on each the last word about
# FLAG's feature is FLAG: a later -fno-..., =none or -U takes it back.
decided_on_every_compile_line() {
    awk -v flag="$1" -v words="^($(feature_words "$1"))$" -v compile="$compile_line" '$0 ~ compile {
            lines++; last = ""
            for (i = 1; i <= NF; i++) if ($i ~ words) last = $i
            if (last != flag) { print flag " lost" (last == "" ? "" : " to " last) " on: " $0; bad = 1 }
        }
        END { if (!lines) print "no compile lines"; exit bad || !lines }' "$2"
}

# usage: on_no_compile_line FLAG FILE
# Fails unless FILE has compile lines and none has a word about FLAG's feature.
on_no_compile_line() {
    awk -v flag="$1" -v words="^($(feature_words "$1"))$" -v compile="$compile_line" '$0 ~ compile {
            lines++
            for (i = 1; i <= NF; i++) if ($i ~ words) { print $i " on: " $0; bad = 1 }
        }
        END { if (!lines) print "no compile lines"; exit bad || !lines }' "$2"
}

# usage: start_files_carry_cf_note  (on x86: whether a program can show control-flow protection)
# The x86 feature note survives linking only when every object has it, the
# C library's start files included.
start_files_carry_cf_note() {
    printf 'int main() { return 0; }\n' | c++ -fcf-protection -x c++ - -o "$scratch/cf_probe" &&
        readelf -n "$scratch/cf_probe" | grep -Fc 'x86 feature: IBT, SHSTK' > /dev/null
}

# usage: programs_hardened PROGRAM...
# Fails unless hardening-check finds in each PROGRAM every feature it can
# show here: position independence, the stack protector, fortified calls,
# relro and immediate binding; control-flow protection where the start
# files carry its note (x86); branch protection on arm64.
programs_hardened() {
    local exemptions=() options
    options=$(hardening-check --help 2>&1 || true)  # it exits with 1 after its help
    case $(dpkg --print-architecture) in
    amd64 | i386) start_files_carry_cf_note || exemptions+=(--nocfprotection) ;;
    *) exemptions+=(--nocfprotection) ;;
    esac
    if [ "$(dpkg --print-architecture)" != arm64 ] && [[ $options == *--nobranchprotection* ]]; then
        exemptions+=(--nobranchprotection)
    fi
    hardening-check --quiet "${exemptions[@]}" "$@" || return 1
    echo "hardening-check finds every feature it can show here in:" "${@##*/}"
}

# usage: programs_lack FEATURE... -- PROGRAM...
# Fails unless hardening-check reports each FEATURE ("Stack protected", ...)
# absent from every PROGRAM.
programs_lack() {
    local features=() program feature report
    while [ "$1" != -- ]; do features+=("$1") && shift; done
    shift
    for program in "$@"; do
        report=$(hardening-check "$program" || true)
        for feature in "${features[@]}"; do
            grep -q "^ $feature: no" <<< "$report" || { echo "$report"; echo "$program has $feature"; return 1; }
        done
    done
}

# Every form of warning a build log can hold: the compilers' and the
# linker's (": warning: "), and CMake's, from the project's own files, in
# each of its kinds.
warning_lines=': warning: |CMake (Deprecation )?Warning( \(dev\))? at'

# usage: no_warnings LOG NAME
# Fails when the build log LOG of NAME has a warning.
no_warnings() {
    if grep -E "$warning_lines" "$1"; then echo "warnings in the $2 build"; return 1; fi
}

# usage: warnings_as_expected LOG NAME [LABEL...]
# Fails unless the only warnings in LOG are configure's, that the tests of
# each LABEL are left out, one for each.
warnings_as_expected() {
    local log=$1 name=$2 label
    shift 2
    for label in "$@"; do
        grep -q "matice: the $label tests are left out" "$log" || { echo "no warning that $label is left out"; return 1; }
    done
    [ "$(grep -cE "$warning_lines" "$log")" -eq $# ] || { no_warnings "$log" "$name"; return 1; }
}

# usage: passed TEST LOG NAME
# Fails unless ctest's output LOG of the NAME build shows TEST as passed.
passed() {
    grep -Eq "[0-9]+: $1 [.]* +Passed" "$2" || { echo "$1 did not pass in the $3 build"; return 1; }
}

# The end-to-end cases, a directory each.
e2e_cases=tests/e2e/cases

# usage: all_cases_ran LOG LABEL NAME
# Fails unless ctest's output LOG of the NAME build shows the test LABEL.CASE
# of every end-to-end case as passed or skipped (a skip only_expected_skips
# judges).
all_cases_ran() {
    local case missing=()
    for case in "$e2e_cases"/*/; do
        case=${case%/} && case=${case##*/}
        grep -Eq "[0-9]+: $2[.]$case [.]*( +Passed|[*]+Skipped)" "$1" || missing+=("$2.$case")
    done
    [ ${#missing[@]} -eq 0 ] || { echo "did not run in the $3 build:" "${missing[@]}"; return 1; }
}

# usage: only_expected_skips LOG [PATTERN]
# Fails unless ctest's output LOG has its summary, no test failed, and every
# test it skipped has a name that PATTERN, an extended regular expression of
# whole names, allows to skip there.
only_expected_skips() {
    local skipped unexpected
    grep -Eq '^[0-9]+% tests passed' "$1" || { echo "no ctest summary in $1"; return 1; }
    if grep -E '^[0-9]+% tests passed, [1-9][0-9]* tests failed' "$1"; then echo "tests failed in $1"; return 1; fi
    skipped=$(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$1")
    unexpected=$(grep -vxE "${2:-}" <<< "$skipped" || true)
    [ -z "$unexpected" ] || { echo "skipped, and not expected to skip here:" $unexpected; return 1; }
    [ -z "$skipped" ] || echo "each test that did not run is one expected to skip here, for the reason it gave"
}

# usage: ctest_skipping PATTERN CTEST_ARGUMENT...
# Runs ctest, then fails on a skip that PATTERN does not allow
# (only_expected_skips). Leaves ctest's output in $scratch/ctest.log.
ctest_skipping() {
    local pattern=$1
    shift
    ctest "$@" | tee "$scratch/ctest.log" || { echo "ctest failed: ctest $*"; return 1; }
    only_expected_skips "$scratch/ctest.log" "$pattern"
}

# usage: cases_with FILE LABEL...  (prints a pattern for only_expected_skips)
# The tests, under each LABEL, of the end-to-end cases that hold FILE, the
# marker of a condition under which they skip.
cases_with() {
    local file=$1
    shift
    case_tests "$(cases_marked "$file")" "$@"
}

# usage: cases_marked FILE  (the names of the end-to-end cases that hold FILE, a line each)
cases_marked() {
    (cd "$e2e_cases" && for case in */"$1"; do if [ -e "$case" ]; then echo "${case%/*}"; fi; done)
}

# usage: cases_under HELPER LABEL...  (prints a pattern for only_expected_skips)
# The same for the cases run under HELPER, which skips them where it
# cannot make their conditions.
cases_under() {
    local helper=$1
    shift
    case_tests "$(cd "$e2e_cases" && grep -l "$helper" -- */under | sed 's|/under$||')" "$@"
}

# usage: case_tests CASES LABEL...  (CASES: names, a line each)
case_tests() {
    local names=$1
    shift
    printf '(%s)[.](%s)' "$(IFS='|'; echo "$*")" "$(echo $names | tr ' ' '|')"
}

# usage: any_of PATTERN...  (the patterns joined, empty ones left out)
any_of() {
    local pattern joined=""
    for pattern in "$@"; do [ -n "$pattern" ] && joined+=${joined:+|}$pattern; done
    echo "$joined"
}

# usage: in_chroot MOUNTINFO  (/proc/self/mountinfo, or a copy)
# Whether this process's root is not its mount namespace's, as in a chroot:
# no mount is seen on "/" (the fifth field, the mount point).
in_chroot() { awk '$5 == "/" { found = 1 } END { exit found }' "$1"; }

# What a plain install and the package hold.
contents_list=$root/package/contents

# usage: holds_exactly TREE PLACE PROGRAM...
# Fails unless TREE, an install's prefix, holds every file and link that
# package/contents lists for PLACE ("install" or "deb") and the directories
# above them, and nothing else, PROGRAM standing for each PROGRAM.
holds_exactly() {
    local tree=$1 place=$2 expected held
    shift 2
    expected=$(awk -v place="$place" -v programs="$*" '
        function listed(line, path, i, n, parts, above) {
            print line
            split(line, path, " ")
            n = split(path[1], parts, "/")
            for (i = 1; i < n; i++) { above = above parts[i] "/"; print above }
        }
        !/^#/ && ($1 == place || $1 == "both") {
            line = $2 ($3 == "->" ? " -> " $4 : "")
            if (line !~ /PROGRAM/) { listed(line); next }
            n = split(programs, names, " ")
            for (i = 1; i <= n; i++) { named = line; gsub(/PROGRAM/, names[i], named); listed(named) }
        }' "$contents_list" | sort -u)
    held=$(cd "$tree" && find . -mindepth 1 \( -type l -printf '%P -> %l\n' \) -o \( -type d -printf '%P/\n' \) -o \
        -printf '%P\n' | sort)
    [ "$held" = "$expected" ] ||
        { diff <(echo "$expected") <(echo "$held") | sed -n 's/^>/ not listed:/p; s/^</ missing:/p'
          echo "$tree does not hold what package/contents lists for $place"; return 1; }
}

# usage: two_at_a_time WHAT OUTPUT_DIR FUNCTION NAME...
# Runs FUNCTION NAME for each NAME, two at a time, since much of a build and
# of many a test command is serial and would leave the second core idle: the
# next starts as soon as either ends. Each runs in a subshell with a scratch
# directory of its own, its output kept in OUTPUT_DIR/NAME.out and shown
# whole, in the order of the names. Once one fails, none is started, those
# running are let finish, and this fails at it: "the NAME WHAT failed".
two_at_a_time() {
    local what=$1 out=$2 job=$3 name pid status next=0 shown=0 running=0 failed=""
    local -A name_of=() status_of=()
    shift 3
    mkdir -p "$out"
    while [ "$shown" -lt $# ]; do
        while [ "$running" -lt 2 ] && [ "$next" -lt $# ] && [ -z "$failed" ]; do
            next=$((next + 1)) && name=${!next}
            (scratch=$scratch/$name; mkdir -p "$scratch"; "$job" "$name") > "$out/$name.out" 2>&1 &
            name_of[$!]=$name
            running=$((running + 1))
        done
        while [ "$shown" -lt "$next" ]; do
            name=${*:shown+1:1}
            [ -n "${status_of[$name]:-}" ] || break
            cat "$out/$name.out"
            if [ "${status_of[$name]}" -ne 0 ]; then
                wait
                echo "the $name $what failed (its output is above)"
                return 1
            fi
            shown=$((shown + 1))
        done
        [ "$running" -gt 0 ] || continue
        status=0
        wait -n -p pid || status=$?
        status_of[${name_of[$pid]}]=$status
        running=$((running - 1))
        [ "$status" -eq 0 ] || failed=${name_of[$pid]}
    done
}

# usage: needs_step STEP PATH  (fails, naming the step, when PATH is not there)
needs_step() {
    [ -e "$2" ] || { echo "$root/$2 is not there: run $root/.ci/$1.sh first (bash $root/.ci/$1.sh)"; exit 1; }
}

# usage: only_the_programs_built BUILD_DIR
# Fails when a build with BUILD_TESTING=OFF made any executable but the four.
only_the_programs_built() {
    local built
    built=$(cd "$1" && find . \( -name CMakeFiles -o -name _CPack_Packages \) -prune -o -type f -perm -u+x -print | sort)
    [ "$built" = "$(printf './matice%s\n' 3 4 5 6)" ] || { echo "BUILD_TESTING=OFF built:" $built; return 1; }
}

# The tools the checks judge with, with the options CI gives them.
# usage: lintian_clean [OPTION...] PACKAGE...
# As root, lintian runs as a user of the run's own (tests/other_user.sh),
# since it warns that root is not recommended; it runs in a directory of
# root's that others cannot list, where it reads copies of the PACKAGEs,
# with a HOME and TMPDIR of its own there for its cache file, which it
# removes itself.
lintian_clean() {
    local place argument arguments=() user=() other status=0
    place=$(mktemp -d)
    chmod 711 "$place" && mkdir -m 700 "$place/tmp"
    for argument in "$@"; do
        [ -f "$argument" ] && install -m 644 "$argument" "$place/" && argument=$place/${argument##*/}
        arguments+=("$argument")
    done
    if [ "$(id -u)" -eq 0 ] && other=$(bash "$root/tests/other_user.sh" 2> /dev/null); then
        chown "$other:$other" "$place/tmp"
        user=(setpriv --reuid="$other" --regid="$other" --clear-groups)
    fi
    (cd "$place" && "${user[@]}" env TMPDIR="$place/tmp" HOME="$place/tmp" lintian --fail-on error,warning \
        "${arguments[@]}") || status=$?
    (cd / && "${user[@]}" find "$place/tmp" -mindepth 1 -delete)
    find "$place" -mindepth 1 -maxdepth 1 ! -name tmp -exec rm -rf {} + && rmdir "$place/tmp" "$place"
    return "$status"
}
# The static checks, which the contributors' workflow runs as tests too.
# usage: formatted FILE...; cppcheck_clean DIR_OR_FILE...; tidy_clean BUILD_DIR FILE...
formatted() { bash "$root/tests/static_analysis.sh" format . "$@"; }
cppcheck_clean() { bash "$root/tests/static_analysis.sh" cppcheck . "$@"; }
tidy_clean() { bash "$root/tests/static_analysis.sh" tidy "$@"; }

# The word dpkg's CPPFLAGS begin with on every release (-Wdate-time).
cppflags_word() { dpkg-buildflags --get CPPFLAGS | cut -d' ' -f1; }

# The programs the release build and its package ship, as NAME:SIZE:BOUND:
# the four, and the extra size the release build adds (MATICE_EXTRA).
release_extra=7:9
shipped=(matice3:3:9 matice4:4:9 matice5:5:5 matice6:6:9 matice7:7:9)

# Other processors: Debian architecture, triple, emulator.
cross_targets=("arm64 aarch64-linux-gnu qemu-aarch64" "s390x s390x-linux-gnu qemu-s390x")
