#!/bin/bash
# SPDX-License-Identifier: MIT
# Tests of the judges themselves: run_case.sh on stand-ins that are right or
# wrong in one way each (stand_in.cpp), under valgrind as well; the
# C-library check on programs that have the C++ runtime; the cost check
# against a yardstick that does another run. Each row of a table
# names what is judged and the exit status the judge must give: 0 passes,
# 1 fails, 77 skips. A judge that prints FAIL and exits 0 fails here.
#
# usage: harness_test.sh run_case STAND_IN_DIR
#        harness_test.sh valgrind STAND_IN_DIR PROGRAM_DIR  (MATICE_WRAPPER: valgrind;
#                            skips where valgrind cannot start the stand-in)
#        harness_test.sh c_library RUNTIME_LOADED RUNTIME_LINKED_IN
set -u
table=$1
e2e=$(cd "$(dirname "$0")" && pwd)
tests=$(dirname "$e2e")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
wrong=0

# usage: verdict EXPECTED_STATUS WHAT [TEXT] -- COMMAND...
# Runs the judge COMMAND; its status must be EXPECTED_STATUS, and its output
# must hold TEXT, an extended regular expression over the whole output (a
# "." matches a line end too), where one is given.
verdict() {
    local expected=$1 what=$2 text="" status
    shift 2
    [ "$1" != -- ] && { text=$1; shift; }
    shift
    "$@" > "$scratch/output" 2>&1
    status=$?
    if [ "$status" -ne "$expected" ]; then
        echo "WRONG: $what: exit status $status, not $expected"
    elif [ -n "$text" ] && ! grep -Ezq "$text" "$scratch/output"; then
        echo "WRONG: $what: no '$text' in what it said"
    else
        echo "ok: $what: $status"
        return
    fi
    sed 's/^/    /' "$scratch/output"
    wrong=1
}

# usage: stand_in_case NAME BEHAVIOUR [FILE=CONTENT | -FILE]...
# A case that runs the stand-in with BEHAVIOUR and expects what a right
# stand-in does, with FILE set to CONTENT or left out; its path in $case.
stand_in_case() {
    local argument
    case=$scratch/cases/$1
    mkdir -p "$case"
    echo "stand_in $2" > "$case/command"
    echo "Velikost matice: 1" > "$case/stdout"
    echo "1.000000" > "$case/gaused.txt"
    shift 2
    for argument in "$@"; do
        case $argument in
        -*) rm "$case/${argument#-}" ;;
        *) printf '%s\n' "${argument#*=}" > "$case/${argument%%=*}" ;;
        esac
    done
}

# usage: judged EXPECTED_STATUS NAME BEHAVIOUR [TEXT] [FILE=CONTENT | -FILE]...
judged() {
    local expected=$1 name=$2 behaviour=$3 text=""
    shift 3
    [[ $# -gt 0 && $1 != *=* && $1 != -* ]] && { text=$1; shift; }
    stand_in_case "$name" "$behaviour" "$@"
    verdict "$expected" "$name" "$text" -- bash "$e2e/run_case.sh" "$bin_dir" "$case"
}

case $table in
run_case)
    bin_dir=$2
    under='under=env'  # a helper, whose own 77 skips the case
    judged 0 right right
    judged 1 wrong_byte_on_stdout stdout_byte "standard output differs"
    judged 1 wrong_byte_in_gaused_txt gaused_byte "gaused.txt differs"
    judged 1 no_gaused_txt no_gaused "gaused.txt differs"
    judged 1 text_on_stderr stderr "standard error not empty"
    judged 1 nonzero_exit_status status "exit status 3"
    judged 1 exit_status_77_of_the_program status_77 "exit status 77"
    judged 1 killed_by_sigpipe sigpipe "exit status 141" "$under"
    judged 1 killed_by_sigxfsz sigxfsz "exit status 153" "$under"
    judged 77 helper_cannot_make_the_conditions right "under=sh -c 'echo no namespace >&2; exit 77' -"
    judged 1 gaused_txt_written_where_none_may_be right "gaused.txt was written" -gaused.txt
    judged 1 check_fails right "check failed" check=false
    judged 0 check_passes right check=true
    # A case that needs root runs as root, and is skipped by anyone else.
    if [ "$(id -u)" -eq 0 ]; then
        judged 1 needs_root_run_as_root stdout_byte "standard output differs" needs_root=
        if setpriv --reuid=nobody --regid=nogroup --clear-groups true 2>/dev/null; then
            cp "$e2e/run_case.sh" "$scratch/"
            verdict 77 needs_root_run_by_nobody "needs root" -- \
                setpriv --reuid=nobody --regid=nogroup --clear-groups bash "$scratch/run_case.sh" "$bin_dir" "$case"
        fi
    else
        judged 77 needs_root_run_without_root stdout_byte "needs root" needs_root=
    fi
    ;;
valgrind)
    bin_dir=$2
    [[ ${MATICE_WRAPPER:-} == *valgrind* ]] || { echo "MATICE_WRAPPER is not valgrind"; exit 1; }
    # A 32-bit x86 program needs the C library's debug information for i386.
    (cd "$scratch" && ${MATICE_WRAPPER%% *} -q "$bin_dir/stand_in" > valgrind.log 2>&1) ||
        if grep -q "Fatal error at startup" "$scratch/valgrind.log"; then
            echo "skipped: valgrind cannot run this build's programs:"
            cat "$scratch/valgrind.log"
            exit 77
        fi
    judged 0 right_under_valgrind right
    judged 1 reads_uninitialised_memory uninitialised "exit status 99.*uninitialised value"
    judged 1 leaks leak "exit status 99.*definitely lost"
    # The cost check against a yardstick that does another run than the programs.
    mkdir "$scratch/plain"
    for size in 3 4 5 6; do ln -s "$bin_dir/stand_in" "$scratch/plain/plain_c$size"; done
    verdict 1 cost_against_another_run "plain_c3 does not do the same run as matice3" -- \
        bash "$tests/cost/cost.sh" "$3" "$scratch/plain" --check
    ;;
c_library)
    verdict 1 cxx_runtime_loaded "needs more than the C library: lib(std)?c\+\+" -- bash "$tests/c_library_only.sh" "$2"
    verdict 1 cxx_runtime_linked_in "has the C\+\+ runtime linked in" -- bash "$tests/c_library_only.sh" "$3"
    verdict 1 program_not_there "is not there" -- bash "$tests/c_library_only.sh" "$scratch/no_such_program"
    ;;
*)
    echo "no table $table"
    exit 1
    ;;
esac
exit "$wrong"
