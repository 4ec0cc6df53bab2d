#!/bin/bash
# SPDX-License-Identifier: MIT
# Tests of the judges themselves, a table each: run_case.sh on stand-ins
# that are right or wrong in one way each (stand_in.cpp), and under each
# helper a stand-in that the helper's condition breaks; the same under
# valgrind and under the sanitizers; the C-library check on programs that
# have the C++ runtime; the cost check at its bound and one instruction
# above it, on work before main and on a yardstick of another run; the
# model comparison against programs wrong in one byte, in a NaN's sign, in
# the exit status or on standard error, and the runs it gives each size;
# the documents' check against documents wrong in one place each;
# no_copies.sh against copies and links that break elsewhere. Each row
# names what is judged and the exit status the judge must give: 0 passes,
# 1 fails, 77 skips. A judge that prints FAIL and exits 0 fails here.
#
# usage: harness_test.sh run_case STAND_IN_DIR
#        harness_test.sh valgrind STAND_IN_DIR  (MATICE_WRAPPER: valgrind;
#                            skips where valgrind cannot start the stand-in)
#        harness_test.sh sanitizers STAND_IN_DIR  (a sanitizer build)
#        harness_test.sh c_library RUNTIME_LOADED RUNTIME_LINKED_IN
#        harness_test.sh cost PROGRAM_DIR PLAIN_C_DIR SLOWER_DIR PROGRAM_LIST
#        harness_test.sh model PROGRAM_DIR
#        harness_test.sh documents PROGRAM_DIR
#        harness_test.sh clean_start BUILD_DIR CMAKE CXX_COMPILER
set -u
table=$1
e2e=$(cd "$(dirname "$0")" && pwd)
tests=$(dirname "$e2e")
scratch=$(mktemp -d) || exit 1
# The stand-ins this runs, beside the programs in the build tree: TMPDIR
# may be mounted noexec. And where another user is given a place, that
# place (reach, below).
runnable="" reach=""
trap 'rm -rf "$scratch" ${runnable:+"$runnable"}; remove_reach' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
chmod 755 "$scratch"
# usage: make_runnable DIR  (DIR: a directory of the build tree; sets $runnable)
make_runnable() { runnable=$(mktemp -d -p "$1" .harness.XXXXXX) || exit 1; }
wrong=0
# The interpreter that the tests' configure found (python3 on the PATH
# when run by hand).
python=${MATICE_PYTHON:-python3}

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
    elif [ -n "$text" ] && ! grep -Ezq -e "$text" "$scratch/output"; then
        echo "WRONG: $what: no '$text' in what it said"
    else
        echo "ok: $what: $status"
        return
    fi
    sed 's/^/    /' "$scratch/output"
    wrong=1
}

# What the stand-in prints and writes when right, as its cases expect.
stand_in_console="Velikost matice: 1" stand_in_file="1.000000"
# usage: stand_in_agrees BIN_DIR
# Stops the table where the stand-in, run as the cases run it (under
# MATICE_WRAPPER, an emulator or valgrind), prints or writes other texts than
# those: a text changed in one file alone would fail every row, though no
# judge is at fault.
stand_in_agrees() {
    local said
    # shellcheck disable=SC2086 # the wrapper's words are split on purpose
    said=$(cd "$scratch" && ${MATICE_WRAPPER:-} "$1/stand_in" right 9> /dev/null && cat gaused.txt && rm gaused.txt)
    [ "$said" = "$stand_in_console"$'\n'"$stand_in_file" ] && return
    echo "WRONG: the stand-in (tests/e2e/stand_in.cpp) printed and wrote"
    echo "$said" | sed 's/^/    /'
    echo "where the cases of tests/e2e/harness_test.sh expect"
    printf '    %s\n' "$stand_in_console" "$stand_in_file"
    echo "one of them keeps an old text"
    exit 1
}

# usage: stand_in_case NAME BEHAVIOUR [FILE=CONTENT | -FILE]...
# A case that runs the stand-in with BEHAVIOUR and expects what a right
# stand-in does, with FILE set to CONTENT or left out; its path in $case.
stand_in_case() {
    local argument
    case=$scratch/cases/$1
    mkdir -p "$case"
    echo "stand_in $2" > "$case/command"
    echo "$stand_in_console" > "$case/stdout"
    echo "$stand_in_file" > "$case/gaused.txt"
    shift 2
    for argument in "$@"; do
        case $argument in
        -*) rm "$case/${argument#-}" ;;
        *) printf '%s\n' "${argument#*=}" > "$case/${argument%%=*}" ;;
        esac
    done
}

# usage: judged EXPECTED_STATUS NAME BEHAVIOUR [TEXT] [FILE=CONTENT | -FILE]...
# (A TEXT is told from a FILE=CONTENT by the case file's name before "=".)
judged() {
    local expected=$1 name=$2 behaviour=$3 text=""
    shift 3
    [[ $# -gt 0 && ! $1 =~ ^-?[a-z_.]+(=|$) ]] && { text=$1; shift; }
    stand_in_case "$name" "$behaviour" "$@"
    verdict "$expected" "$name" "$text" -- bash "$e2e/run_case.sh" "$bin_dir" "$case"
}

# usage: ere TEXT  (TEXT as an extended regular expression that matches it alone)
ere() { sed 's/[][\.*^$+?(){}|]/\\&/g' <<< "$1"; }

# usage: unless_skipped STATUS TEXT
# TEXT, or where STATUS is 77 the word run_case.sh says a skip with.
unless_skipped() { if [ "$1" -eq 77 ]; then echo "skipped: "; else echo "$2"; fi; }

# usage: judged_as_the_other_user NAME  (as root, where root can switch to a user of the run's own)
# A case run as another user, which reads its input, under umask 077 and
# a TMPDIR of mode 0700, as hardened systems give root: it must pass.
judged_as_the_other_user() {
    local private=$scratch/private_tmp
    mkdir -p -m 700 "$private"
    stand_in_case "$1" reads_input_to_end gaus.txt=1 as_user=
    verdict 0 "$1" -- sh -c 'umask 077 && TMPDIR=$1 && shift && export TMPDIR && exec bash "$@"' - "$private" \
        "$e2e/run_case.sh" "$bin_dir" "$case"
}
# usage: other_user [ID_TO_PASS_OVER]...  (sets $other: a user ID of the run's own, or fails)
other_user() { other=$(bash "$tests/other_user.sh" "$@" 2> /dev/null); }
# usage: as_user ID COMMAND...
as_user() { setpriv --reuid="$1" --regid="$1" --clear-groups "${@:2}"; }
# usage: words WORD...  (the WORDs as shell words that eval gives back whole)
words() {
    local quoted
    quoted=$(printf '%q ' "$@")
    echo "${quoted% }"
}

# usage: make_reach USER  (sets $reach)
# A place in /tmp, which any user can reach whatever the umask and this
# user's TMPDIR, that USER is handed: a directory of root's that others
# cannot list, holding what root puts there for USER to read, and a TMPDIR
# that USER owns, a leaf that root made. Nothing there is open to all.
make_reach() {
    reach=$(mktemp -d -p /tmp) && reach_user=$1 && chmod 711 "$reach" && mkdir -m 700 "$reach/tmp" &&
        chown "$1:$1" "$reach/tmp"
}
# What USER could change (the directories root handed it) it removes
# itself, without following a link; root, the rest.
remove_reach() {
    local entry
    [ -n "$reach" ] || return 0
    for entry in "$reach"/*; do
        if [ -d "$entry" ] && [ ! -L "$entry" ] && [ "$(stat -c %u "$entry")" = "$reach_user" ]; then
            # (From /, which that user can enter, as it may not this one.)
            (cd / && as_user "$reach_user" find "$entry" -mindepth 1 -delete) && rmdir "$entry"
        else
            rm -rf "$entry"
        fi
    done
    rmdir "$reach" && reach=""
}

# usage: valgrind_may_run PROGRAM  (skips the table where valgrind would refuse it)
valgrind_may_run() {
    local refused
    refused=$(bash "$tests/valgrind_may_run.sh" "$1") || { echo "skipped: $refused: run this as its owner"; exit 77; }
}

# usage: kind PROGRAM  (its class and processor, as readelf names them)
# Decided here apart from line_buffered.sh, whose own decision is judged.
kind() { readelf -h "$1" | grep -E '^ *(Class|Machine):'; }

case $table in
run_case)
    bin_dir=$2
    stand_in_agrees "$bin_dir"
    # A stand-in that keeps an old text stops the table, naming both files.
    make_runnable "$bin_dir"
    mkdir "$runnable/stale"
    printf '%s\n' '#!/bin/sh' 'echo "Velikost: 1" && echo 1.000000 > gaused.txt' > "$runnable/stale/stand_in"
    chmod +x "$runnable/stale/stand_in"
    verdict 1 stand_in_with_an_old_text "tests/e2e/stand_in.cpp.*tests/e2e/harness_test.sh" -- \
        env -u MATICE_WRAPPER bash "$e2e/harness_test.sh" run_case "$runnable/stale"
    under='under=env'  # a helper, whose own 77 skips the case
    judged 0 right right
    stand_in_case right_under_env right "$under"
    judged 1 wrong_byte_on_stdout stdout_byte "standard output differs.*--- $(ere "$scratch/cases/wrong_byte_on_stdout/stdout")."
    # A diff names the expected file, and where it is a link, the file it links to.
    stand_in_case wrong_byte_on_a_linked_stdout stdout_byte
    mv "$case/stdout" "$scratch/cases/linked_stdout" && ln -s ../linked_stdout "$case/stdout"
    verdict 1 wrong_byte_on_a_linked_stdout "--- $(ere "$case/stdout (a link to $scratch/cases/linked_stdout)")." -- \
        bash "$e2e/run_case.sh" "$bin_dir" "$case"
    judged 1 prints_nothing silent "standard output differs"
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
    nowhere="no stdout file and says nowhere else where standard output goes"
    judged 1 stdout_left_unjudged right "$nowhere" -stdout
    judged 1 stdout_left_unjudged_under_a_helper_that_does_not_take_it right "$nowhere" -stdout "$under"
    judged 0 stdout_redirected_instead right -stdout 'redirect=> /dev/null'
    # Relative paths, from a directory beside neither, and from one above
    # both, with CDPATH exported that leads to decoys of the same names,
    # each the other case.
    mkdir -p "$scratch/elsewhere" "$scratch/decoy/cases"
    cp -r "$scratch/cases/right" "$scratch/decoy/cases/wrong_byte_on_stdout"
    cp -r "$scratch/cases/wrong_byte_on_stdout" "$scratch/decoy/cases/right"
    for row in "0 right" "1 wrong_byte_on_stdout standard output differs"; do
        read -r status name text <<< "$row"
        verdict "$status" "${name}_given_relative_paths" "$text" -- sh -c 'cd "$1" && shift && bash "$@"' - \
            "$scratch/elsewhere" "$e2e/run_case.sh" "$(realpath --relative-to="$scratch/elsewhere" "$bin_dir")" \
            "../cases/$name"
        verdict "$status" "${name}_given_relative_paths_with_cdpath" "$text" -- \
            env CDPATH="$scratch/decoy:." sh -c 'cd "$1" && shift && bash "$@"' - \
            "$scratch" "$e2e/run_case.sh" "$(realpath --relative-to="$scratch" "$bin_dir")" "cases/$name"
    done
    judged 0 check_passes right check=true
    # A program whose path holds "=", run under env as a case's under words may be.
    ln -s "$bin_dir" "$scratch/a=b"
    verdict 0 program_path_with_an_equals_sign_under_env -- bash "$e2e/run_case.sh" "$scratch/a=b" "$scratch/cases/right_under_env"
    # A scratch directory that cannot be made stops each script that makes
    # one at once, saying so: TMPDIR missing, or a file.
    touch "$scratch/a_file"
    # usage: stops_without_scratch_space SCRIPT ARGUMENT...
    stops_without_scratch_space() {
        local tmpdir
        for tmpdir in "$scratch/missing" "$scratch/a_file"; do
            verdict 1 "${1##*/}_without_a_scratch_directory_in_${tmpdir##*/}" "^mktemp: failed[^[:cntrl:]]*.$" -- \
                env TMPDIR="$tmpdir" bash "$@"
        done
    }
    stops_without_scratch_space "$e2e/run_case.sh" "$bin_dir" "$scratch/cases/right"
    stops_without_scratch_space "$e2e/harness_test.sh" run_case "$bin_dir"
    stops_without_scratch_space "$tests/cost/cost.sh" /dev/null "$bin_dir" "$bin_dir"
    stops_without_scratch_space "$tests/extra_sizes.sh" cmake c++ "$tests/.."
    stops_without_scratch_space "$tests/hardening_decided.sh" cmake c++ "$tests/.."
    stops_without_scratch_space "$e2e/files_closed.sh" true
    # Scratch space too full for what a run leaves stops the scripts that
    # judge what a run left, saying so, where a full file system can be
    # mounted (root, a mount namespace).
    # usage: stops_in_full_scratch_space SCRIPT ARGUMENT...
    stops_in_full_scratch_space() {
        verdict 1 "${1##*/}_in_full_scratch_space" "no room for what a run leaves in the scratch space" -- \
            bash "$e2e/mounted_over.sh" "$scratch/full" -t tmpfs -o size=32k tmpfs -- \
            env TMPDIR="$scratch/full" bash "$@"
    }
    if [ "$(id -u)" -eq 0 ] && unshare -m --propagation unchanged true 2> /dev/null; then
        mkdir "$scratch/full"
        stops_in_full_scratch_space "$e2e/run_case.sh" "$bin_dir" "$scratch/cases/right"
        stops_in_full_scratch_space "$tests/cost/cost.sh" /dev/null "$bin_dir" "$bin_dir"
    fi
    # A case that needs root runs as root, and is skipped by anyone else.
    if [ "$(id -u)" -eq 0 ]; then
        judged 1 needs_root_run_as_root stdout_byte "standard output differs" needs_root=
        if other_user; then
            # With every ID of its range passed over but one it may take,
            # it takes that one; with that one too, none, saying so.
            mapfile -t others < <(seq 61184 65519 | grep -vx "$other")
            verdict 0 other_user_takes_the_one_id_left "^$other.$" -- bash "$tests/other_user.sh" "${others[@]}"
            verdict 1 other_user_takes_none_where_none_is_left "every user ID from 61184 to 65519" -- \
                bash "$tests/other_user.sh" "${others[@]}" "$other"
            # The script and the case where the other user reaches them,
            # whatever the umask and this user's TMPDIR, copied one file at a
            # time, and a TMPDIR of its own.
            make_reach "$other" && install -m 644 "$e2e/run_case.sh" "$reach/" && mkdir -m 755 "$reach/case" &&
                install -m 644 "$case"/* "$reach/case/" || exit 1
            verdict 77 needs_root_run_by_another_user "needs root" -- as_user "$other" env TMPDIR="$reach/tmp" \
                bash "$reach/run_case.sh" "$bin_dir" "$reach/case"
            # Root's ctest in a tree of the other user's (its top directory
            # handed over, the rest made by root, as a build tree root trusts
            # has it) hands CTest's own directories back, so that the user's
            # own ctest runs there and the user can remove it all; without
            # the hook, the user's ctest fails.
            ctest=$(command -v ctest)
            install -m 644 "$tests/hand_back.sh" "$reach/"
            for hook in with without; do
                tree=$reach/tree_$hook
                mkdir -m 755 "$tree" && echo "add_test(probe true)" > "$tree/CTestTestfile.cmake" &&
                    chown -h "$other:$other" "$tree" || exit 1
                [ "$hook" = with ] && printf 'set(CTEST_CUSTOM_POST_TEST [==[sh "%s"]==])\n' "$reach/hand_back.sh" \
                    > "$tree/CTestCustom.cmake"
                (cd / && "$ctest" --test-dir "$tree" > /dev/null) || { echo "WRONG: root's ctest failed in $tree"; wrong=1; }
                verdict "$([ "$hook" = with ] && echo 0 || echo 8)" "users_ctest_after_roots_${hook}_the_hook" -- \
                    as_user "$other" env HOME="$reach/tmp" sh -c 'cd "$1" && exec "$2" --test-dir .' - "$tree" "$ctest"
            done
            # (What root's ctest left there without the hook is root's, in a
            # directory of root's: the user can change nothing in it, and
            # rm does not follow a link put in its place.)
            rm -rf "$reach/tree_without/Testing"
            verdict 0 user_removes_a_tree_root_ran_ctest_in -- as_user "$other" rm -rf "$reach/tree_with/Testing"
            remove_reach
            judged_as_the_other_user run_as_the_other_user_under_a_private_umask_and_tmpdir
            # What the other user leaves lies where no third user can put
            # a link, and root reads it without following one the user put.
            # (The link that the third user tries, root makes in its own
            # place first: a command that fails for another reason would
            # let the row pass.)
            printf 'not to be read\n' > "$scratch/secret" && chmod 600 "$scratch/secret"
            secret=$(words "$scratch/secret")
            judged 0 third_user_cannot_plant_a_link right gaus.txt=1 as_user= \
                "check=third=\$(bash \"\$e2e/../other_user.sh\" \"\$user\") && ln -s $secret \"\$scratch/planted\" &&
! setpriv --reuid=\"\$third\" --regid=\"\$third\" --clear-groups ln -s $secret planted 2> /dev/null"
            judged 1 link_planted_by_the_user_not_followed right "gaused.txt is no file that can be read" \
                gaus.txt=1 as_user= "under=$(words sh -c "\"\$@\" && ln -sf $secret gaused.txt" -)"
            grep -q "not to be read" "$scratch/output" &&
                { echo "WRONG: link_planted_by_the_user_not_followed: root read the file it leads to"; wrong=1; }
        else
            echo "not run here: needs_root_run_by_another_user and the rows of the other user (no user of the run's own:" \
                "$(bash "$tests/other_user.sh" 2>&1))"
        fi
    else
        judged 77 needs_root_run_without_root stdout_byte "needs root" needs_root=
    fi

    # Inputs and expected files are shared through relative links, never
    # copied; the paths named whole, blanks and all.
    shared="$scratch/shared tree"
    mkdir -p "$shared/cases/a" "$shared/cases/b c" "$shared/examples/matice3"
    echo 1 > "$shared/cases/a/stdout"
    ln -s ../a/stdout "$shared/cases/b c/stdout"
    echo 2 > "$shared/examples/matice3/gaus.txt"
    echo 1 > "$shared/examples/matice3/gaused.txt"  # left by a run there
    no_copies=(bash "$e2e/no_copies.sh" "$shared/cases" "$shared/examples")
    verdict 0 cases_that_link_what_they_share -- "${no_copies[@]}"
    echo 1 > "$shared/cases/b c/gaus.txt"
    verdict 1 a_case_input_copied_from_another_case "$(ere "$shared/cases/a/stdout and $shared/cases/b c/gaus.txt")" -- \
        "${no_copies[@]}"
    ln -sf ../a/stdout "$shared/cases/b c/gaus.txt"
    echo 2 > "$shared/cases/a/gaus.txt"
    verdict 1 a_case_input_copied_from_an_example \
        "$(ere "$shared/cases/a/gaus.txt and $shared/examples/matice3/gaus.txt")" -- "${no_copies[@]}"
    ln -sf ../../examples/matice3/gaus.txt "$shared/cases/a/gaus.txt"
    verdict 0 a_case_input_linked_to_an_example -- "${no_copies[@]}"
    ln -sf "$shared/examples/matice3/gaus.txt" "$shared/cases/a/gaus.txt"
    verdict 1 a_case_input_linked_by_an_absolute_path \
        "absolute or lead nowhere.*$(ere "$shared/cases/a/gaus.txt -> $shared/examples/matice3/gaus.txt")" -- \
        "${no_copies[@]}"
    ln -sf ../../examples/matice4/gaus.txt "$shared/cases/a/gaus.txt"
    verdict 1 a_case_input_linked_to_nothing \
        "absolute or lead nowhere.*$(ere "$shared/cases/a/gaus.txt -> ../../examples/matice4/gaus.txt")" -- \
        "${no_copies[@]}"

    # Each helper makes its condition: a stand-in that the condition breaks
    # fails under it. Where a helper rightly cannot make it (no strace, no
    # root, a program that stdbuf cannot load), it skips.
    traced=1 mounted=1 line_buffered=1
    command -v strace > /dev/null || traced=77
    # A mount namespace needs root, and a mount that holds the run's
    # directory to make private (none in a chroot whose / is no mount).
    if [ "$(id -u)" -ne 0 ] || ! findmnt -n -T "${TMPDIR:-/tmp}" > /dev/null ||
        ! unshare -m --propagation unchanged true 2> /dev/null; then
        mounted=77
    fi
    [ "$(kind "$bin_dir/stand_in")" = "$(kind "$(command -v stdbuf)")" ] || line_buffered=77
    files_closed='under=bash "$e2e/files_closed.sh"'
    judged "$traced" fail_syscall_fails_the_write right "$(unless_skipped "$traced" "gaused.txt differs")" \
        'under=bash "$e2e/fail_syscall.sh" write ENOSPC 1 "$PWD/gaused.txt"'
    judged $((traced == 1 ? 0 : 77)) files_closed_passes_a_right_program right "$files_closed"
    judged "$traced" files_closed_finds_gaused_on_descriptor_2 gaused_on_stderr \
        "$(unless_skipped "$traced" "exit status 1.*gaused.txt opened on standard descriptor 2")" "$files_closed"
    judged "$traced" files_closed_finds_a_file_left_open gaused_left_open \
        "$(unless_skipped "$traced" "exit status 1.*gaused.txt still open at exit")" "$files_closed"
    judged "$traced" files_closed_keeps_the_exit_status status "$(unless_skipped "$traced" "exit status 3")" \
        "$files_closed"
    judged 0 two_files_at_once_without_a_limit two_files_at_once
    judged 0 fewest_descriptors_leave_one_file right 'under=bash "$e2e/fewest_descriptors.sh"'
    judged 1 fewest_descriptors_leave_no_second_file two_files_at_once "exit status 2" \
        'under=bash "$e2e/fewest_descriptors.sh"'
    judged 1 dead_pipe_fails_the_first_write right "exit status (141|2)" -stdout 'under=bash "$e2e/dead_pipe.sh"'
    judged 0 fully_buffered_without_stdbuf relies_on_full_buffering 'stdout=x'$'\n'"$stand_in_console"
    judged "$line_buffered" line_buffered_flushes_each_line relies_on_full_buffering \
        "$(unless_skipped "$line_buffered" "standard output differs")" 'stdout=x'$'\n'"$stand_in_console" \
        'under=bash "$e2e/line_buffered.sh"'
    judged 1 file_size_limit_stops_gaused_txt right "exit status 153|gaused.txt differs" \
        'under=bash "$e2e/file_size_limit.sh" 0'
    judged 0 file_size_limit_spares_a_piped_stdout no_gaused -gaused.txt 'under=bash "$e2e/file_size_limit.sh" 0'
    judged 1 file_size_limit_unpiped_stops_stdout no_gaused "exit status 153|standard output differs" -gaused.txt \
        'under=bash "$e2e/file_size_limit.sh" --unpiped 0'
    judged 0 reads_its_input_to_the_end reads_input_to_end gaus.txt=1
    # Room for a whole run, and no more than the kibibytes given beyond it:
    # an input that the stand-in takes into memory whole passes at 64 KiB
    # and fails at 4 MB.
    # (The sanitizers' shadow memory needs more address space than the
    # helper tries, and an emulator's needs change from run to run: there
    # these rows skip.)
    address_space='under=bash "$e2e/address_space_limit.sh" 1024' limited=1
    [ -n "${MATICE_SANITIZED:-}${MATICE_WRAPPER:-}" ] && limited=77
    if [ "$limited" -eq 1 ]; then
        judged 0 address_space_limit_leaves_room_for_a_run right "$address_space"
        judged 0 address_space_limit_leaves_the_room_given buffers_input gaus.txt=1 \
            'setup=head -c 65536 /dev/zero > gaus.txt' "$address_space"
        judged 1 address_space_limit_stops_what_needs_more buffers_input "exit status 2" gaus.txt=1 \
            'setup=head -c 4000000 /dev/zero > gaus.txt' "$address_space"
    else
        echo "not run here: the rows of address_space_limit.sh (a sanitizer build, or a wrapper)"
    fi
    judged 1 fifo_writer_keeps_its_end_open reads_input_to_end "exit status 124" gaus.txt=1 timeout=0.5 \
        'under=bash "$e2e/fifo_held_open.sh"'
    judged 0 appends_to_a_writable_input appends_to_input gaus.txt=1
    judged "$mounted" mounted_over_makes_the_input_read_only appends_to_input \
        "$(unless_skipped "$mounted" "exit status 2")" gaus.txt=1 needs_root= \
        'under=bash "$e2e/mounted_over.sh" gaus.txt --bind -o ro gaus.txt --'
    ;;
valgrind)
    bin_dir=$2
    valgrind_may_run "$bin_dir/stand_in"
    [[ ${MATICE_WRAPPER:-} == *valgrind* ]] || { echo "MATICE_WRAPPER is not valgrind"; exit 1; }
    # A 32-bit x86 program needs the C library's debug information for i386.
    (cd "$scratch" && ${MATICE_WRAPPER%% *} -q "$bin_dir/stand_in" > valgrind.log 2>&1) ||
        if grep -q "Fatal error at startup" "$scratch/valgrind.log"; then
            echo "skipped: valgrind cannot run this build's programs:"
            cat "$scratch/valgrind.log"
            exit 77
        fi
    stand_in_agrees "$bin_dir"
    judged 0 right_under_valgrind right
    judged 1 reads_uninitialised_memory uninitialised "exit status 99.*uninitialised value"
    judged 1 leaks leak "exit status 99.*definitely lost"
    if other_user; then
        judged_as_the_other_user run_as_the_other_user_under_valgrind_a_private_umask_and_tmpdir
        # A program of another user's that others may not run, as a tree
        # built under umask 077 has it: valgrind refuses it even to root.
        make_runnable "$bin_dir"
        install -m 700 -o "$other" "$bin_dir/stand_in" "$runnable/stand_in"
        verdict 1 valgrind_would_refuse_another_users_private_program "which others may not run" -- \
            bash "$tests/valgrind_may_run.sh" "$bin_dir/stand_in" "$runnable/stand_in"
        chmod 701 "$runnable/stand_in"
        verdict 0 valgrind_would_run_another_users_program_that_others_may_run -- \
            bash "$tests/valgrind_may_run.sh" "$bin_dir/stand_in" "$runnable/stand_in"
        chmod 700 "$runnable/stand_in"
        own_bin_dir=$bin_dir bin_dir=$runnable
        judged 0 right_under_valgrind_of_another_users_private_program right
        bin_dir=$own_bin_dir
    elif [ "$(id -u)" -eq 0 ]; then
        echo "not run here: run_as_the_other_user_under_valgrind (no user of the run's own)"
    fi
    ;;
sanitizers)
    bin_dir=$2
    stand_in_agrees "$bin_dir"
    judged 0 right_under_the_sanitizers right
    # The build's options reach the run, as the caller's environment does not.
    judged 0 sanitizer_options_reach_the_run right \
        'check=[[ $ASAN_OPTIONS == *abort_on_error=1* && $UBSAN_OPTIONS == *halt_on_error=1* ]]'
    judged 1 reads_past_its_block past_its_block "AddressSanitizer: heap-buffer-overflow"
    judged 1 overflows_a_signed_int signed_overflow "runtime error: signed integer overflow"
    ;;
c_library)
    verdict 1 cxx_runtime_loaded "needs more than the C library: lib(std)?c\+\+" -- bash "$tests/c_library_only.sh" "$2"
    verdict 1 cxx_runtime_linked_in "has the C\+\+ runtime linked in" -- bash "$tests/c_library_only.sh" "$3"
    verdict 1 program_not_there "is not there" -- bash "$tests/c_library_only.sh" "$scratch/no_such_program"
    ;;
cost)
    program_dir=$2 plain_dir=$3 slower_dir=$4 list=$5
    valgrind_may_run "$slower_dir/slower3"
    # The bound, to the instruction: callgrind's place taken by a stand-in
    # that runs the program as callgrind would and says the count that
    # COUNT_NAME gives for a program called NAME, so that each run costs
    # exactly 1.02 times plain C, or one instruction more.
    make_runnable "$program_dir"
    mkdir "$runnable/counted" "$scratch/costly" "$scratch/other_run"
    printf '%s\n' '#!/bin/sh' 'for program; do :; done' '"$program" || exit' \
        'eval "echo \"==1== Collected : \$COUNT_${program##*/}\"" >&2' > "$runnable/counted/valgrind"
    chmod +x "$runnable/counted/valgrind"
    # usage: counted EXTRA  (COUNT_...=... for every program: plain C 1000000
    # instructions, each program 1020000 + EXTRA)
    counted() {
        local size
        for size in 3 4 5 6; do echo "COUNT_plain_c$size=1000000" "COUNT_matice$size=$((1020000 + $1))"; done
    }
    verdict 1 cost_one_instruction_above_the_bound \
        "matice6 needs more than 1.02 times.*matice5 needs more.*matice3 needs more.*matice4 needs more" -- \
        env PATH="$runnable/counted:$PATH" $(counted 1) bash "$tests/cost/cost.sh" "$list" "$program_dir" "$plain_dir"
    verdict 0 cost_at_the_bound "measured: matice6 matice5 matice3 matice4" -- \
        env PATH="$runnable/counted:$PATH" $(counted 0) bash "$tests/cost/cost.sh" "$list" "$program_dir" "$plain_dir"
    # Counted by callgrind itself: slowerN is plain_cN with SLOWER_ROUNDS_N
    # empty rounds of a loop before main, a million of them several times
    # what plain C does in all.
    previous=6 far_costlier=()
    for size in 3 4 5 6; do
        ln -s "$slower_dir/slower$size" "$scratch/costly/matice$size"
        ln -s "$slower_dir/slower$previous" "$scratch/other_run/plain_c$size"
        previous=$size far_costlier+=("SLOWER_ROUNDS_$size=1000000")
    done
    verdict 1 cost_of_work_before_main \
        "matice6 needs more than 1.02 times.*matice5 needs more.*matice3 needs more.*matice4 needs more" -- \
        env "${far_costlier[@]}" bash "$tests/cost/cost.sh" "$list" "$scratch/costly" "$plain_dir"
    # A yardstick that costs far more, so that only the run it does fails it.
    verdict 1 yardstick_of_another_run "plain_c([0-9]) does not do the same run as matice\\1" -- \
        env "${far_costlier[@]}" bash "$tests/cost/cost.sh" "$list" "$program_dir" "$scratch/other_run"
    grep -v '^matice5 ' "$list" > "$scratch/without_matice5"
    verdict 1 program_list_without_an_example "examples/matice5 has no program in the list" -- \
        bash "$tests/cost/cost.sh" "$scratch/without_matice5" "$program_dir" "$plain_dir"
    mkdir "$scratch/partial"
    for size in 3 4 6; do ln -s "$program_dir/matice$size" "$scratch/partial/"; done
    verdict 1 program_of_the_list_not_there "matice5 is not there" -- \
        bash "$tests/cost/cost.sh" "$list" "$scratch/partial" "$plain_dir"
    ;;
model)
    program_dir=$2
    make_runnable "$program_dir"
    # usage: stand_ins DIR BODY [SIZE]
    # In DIR, a stand-in maticeN for each of the four sizes (or for SIZE
    # alone, the others running the real program unchanged): a script that
    # runs BODY, sh code in which run runs the real program, under the
    # wrapper; differential.py runs it directly.
    stand_ins() {
        local size body
        mkdir "$1"
        for size in 3 4 5 6; do
            body=$2
            [ -n "${3:-}" ] && [ "$size" != "$3" ] && body=run
            printf '#!/bin/sh\nprogram=%s\nrun() { %s "$program"; }\n%s\n' "$(sh_quoted "$program_dir/matice$size")" \
                "${MATICE_WRAPPER:-}" "$body" > "$1/matice$size"
            chmod +x "$1/matice$size"
        done
    }
    # usage: sh_quoted TEXT  (TEXT as one word for sh)
    sh_quoted() { printf "'%s'" "${1//\'/\'\\\'\'}"; }
    printf 'matice%s %s %s\n' 3 3 9 4 4 9 5 5 5 6 6 9 > "$scratch/list"
    model() { env MATICE_WRAPPER= "$python" "$tests/differential.py" "$@"; }
    # Each row names what the stand-in did: a row passes only where the
    # real program ran (its own output stands where the model has it) and
    # the stand-in's fault alone was found.
    verdict 0 model_of_the_right_programs \
        "compared with the model, in runs on random inputs: matice3 2, matice4 2, matice5 2, matice6 2: ok" -- \
        "$python" "$tests/differential.py" "$program_dir" 2 "$scratch/list"
    # One byte more on standard output (matice3 alone), in gaused.txt (all
    # four: each failure ends the comparison in its own place).
    stand_ins "$runnable/wrong_stdout" 'run && printf x' 3
    verdict 1 model_finds_a_wrong_byte_on_stdout \
        "standard output differs from what tests/model.py expects, from byte [1-9][0-9]* \(line [0-9]+\): 'x' where the model has ''" \
        -- model "$runnable/wrong_stdout" 1 "$scratch/list"
    stand_ins "$runnable/wrong_gaused" 'run && printf x >> gaused.txt'
    verdict 1 model_finds_a_wrong_byte_in_gaused_txt \
        "gaused.txt differs from what tests/model.py expects, from byte [1-9][0-9]* \(line [0-9]+\): 'x' where the model has ''" \
        -- model "$runnable/wrong_gaused" 1 "$scratch/list"
    # Every NaN given the other sign, which the first three random inputs of
    # matice3 make: wrong where the sign is compared.
    stand_ins "$runnable/nan_sign_flipped" \
        'run | sed "s/-nan/ nan/g" && if [ -f gaused.txt ]; then sed -i "s/^-nan$/nan/" gaused.txt; fi'
    verdict 1 model_compares_the_sign_of_a_nan \
        "standard output differs from what tests/model.py expects, from byte [1-9][0-9]* \(line [0-9]+\): ' nan" -- \
        env -u MATICE_NAN_SIGN MATICE_WRAPPER= "$python" "$tests/differential.py" "$runnable/nan_sign_flipped" 3 "$scratch/list"
    verdict 0 model_ignores_the_sign_of_a_nan_where_told \
        "compared with the model, in runs on random inputs: matice3 3, matice4 3, matice5 3, matice6 3: ok" -- \
        env MATICE_NAN_SIGN=ignored MATICE_WRAPPER= "$python" "$tests/differential.py" "$runnable/nan_sign_flipped" 3 \
        "$scratch/list"
    # Exit status 1, or a byte on standard error, after a right run: the
    # only problem of each run.
    stand_ins "$runnable/exits_1" 'run; exit 1'
    verdict 1 model_finds_an_exit_status_of_1 "on input '[^']*'.exit status 1.FAIL " -- \
        model "$runnable/exits_1" 1 "$scratch/list"
    stand_ins "$runnable/writes_to_stderr" 'run && printf x >&2'
    verdict 1 model_finds_a_byte_on_standard_error "on input '[^']*'.standard error: b'x'.FAIL " -- \
        model "$runnable/writes_to_stderr" 1 "$scratch/list"
    verdict 1 model_finds_a_program_of_the_list_not_there "matice3 .*is not there" -- \
        "$python" "$tests/differential.py" "$scratch" 2 "$scratch/list"
    grep -v '^matice5 ' "$scratch/list" > "$scratch/without_matice5"
    verdict 1 model_finds_a_list_without_an_example "examples/matice5 has no program in the list" -- \
        "$python" "$tests/differential.py" "$program_dir" 2 "$scratch/without_matice5"
    # The runs that a program larger than 6 x 6 gets, fewer as a run costs
    # more, none above 64 x 64: counted by stand-ins that leave what the
    # model does.
    stand_ins "$runnable/sized" run
    for size in 7 20 64 65 2000; do
        printf '#!/bin/sh\necho matice%s >> %s\nexec %s -c %s %s %s\n' "$size" "$(sh_quoted "$scratch/runs")" "$(sh_quoted "$python")" \
            "$(sh_quoted 'import sys; sys.path[0] = sys.argv[1]; import model
with open("gaus.txt") as given:
    out, saved = model.run(given.read(), int(sys.argv[2]), int(sys.argv[2]))
sys.stdout.write(out)
with open("gaused.txt", "w") as left:
    left.write(saved)')" "$(sh_quoted "$tests")" "$size" > "$runnable/sized/matice$size"
        chmod +x "$runnable/sized/matice$size"
    done
    verdict 0 model_runs_fewer_as_they_cost_more \
        "matice6 10, matice7 6, matice20 1, matice64 1, matice65 0, matice2000 0: ok.fewer as a run costs more: matice7 \
matice20 matice64.none loaded, being above 64 x 64: matice65 matice2000" -- \
        model "$runnable/sized" 10 "$scratch/list" matice7:7:7 matice20:20:20 matice64:64:64 matice65:65:65 \
        matice2000:2000:2000
    counted=$(sort "$scratch/runs" | uniq -c | awk '{ printf "%s:%s ", $2, $1 }')
    if [ "$counted" != "matice20:1 matice64:1 matice7:6 " ]; then
        echo "WRONG: model_runs_fewer_as_they_cost_more ran $counted"
        wrong=1
    fi
    ;;
documents)
    program_dir=$2
    # usage: documented NAME FILE SED_SCRIPT EXPECTED_STATUS TEXT
    # documents.py on a copy of what it reads, in $scratch/NAME, with FILE
    # changed by SED_SCRIPT, which must change it.
    documented() {
        local copy=$scratch/$1 file
        for file in src/zpravy.h README.md man/matice.1 examples/matice3/gaus.txt; do
            mkdir -p "$(dirname "$copy/$file")" && cp "$tests/../$file" "$copy/$file"
        done
        if [ -n "$3" ]; then
            sed -i "$3" "$copy/$2"
            cmp -s "$copy/$2" "$tests/../$2" && echo "WRONG: $1: '$3' does not change $2" && wrong=1
        fi
        verdict "$4" "$1" "$5" -- "$python" "$tests/documents.py" "$program_dir" "$copy"
    }
    # The messages as the documents show them (no line break, %d as N),
    # from where the programs have them, so that a message changed
    # everywhere leaves these rows as they are; and the same text escaped as
    # a sed pattern, as sed's replacement and as an extended regular
    # expression.
    # usage: message NAME
    message() {
        local text
        text=$(sed -n "s/^static const char $1\[\] = \"\(.*\)\";$/\1/p" "$tests/../src/zpravy.h")
        text=${text//\\n/}
        echo "${text//%d/N}"
    }
    pattern() { sed 's/[][\.*^$/]/\\&/g' <<< "$1"; }
    replacement() { sed 's/[\/&]/\\&/g' <<< "$1"; }
    opening=$(message CHYBA_OTEVRENI) elimination=$(message ELIMINACE) loaded=$(message NACTENA)
    wrong_size=$(message SPATNA_VELIKOST)
    for text in "$opening" "$elimination" "$loaded" "$wrong_size"; do
        [ -n "$text" ] || { echo "WRONG: a message these rows change is not in src/zpravy.h"; wrong=1; }
    done
    documented documents_as_they_are README.md "" 0 "agree with the programs: the 7 messages"
    documented readme_message_lacks_its_blank README.md \
        "s/^| \`$(pattern "$opening")\`/| \`$(replacement "${opening% }")\`/" \
        1 "README.md, its table of messages, does not describe the message '$(ere "$opening")'"
    documented readme_message_the_programs_lack README.md \
        "s/^| \`$(pattern "$elimination")\` |/&\n| \`$(replacement "${elimination%?}")\` | x |/" \
        1 "README.md, its table of messages, describes a message '$(ere "${elimination%?}")' that src/zpravy.h does not have"
    documented manual_message_changed man/matice.1 \
        "s/^\.B $(pattern "$elimination")$/.B $(replacement "${elimination%?}")/" \
        1 "man/matice.1, under DIAGNOSTICS, does not describe the message '$(ere "$elimination")'"
    documented message_changed_in_the_programs src/zpravy.h "s/$(pattern "$loaded")/$(replacement "${loaded%?}")/" \
        1 "README.md, its table .*'$(ere "${loaded%?}")'.*man/matice.1, under DIAGNOSTICS, does not describe .*'$(ere "${loaded%?}")'"
    # A message is held wherever the manual page sets it in bold: in its
    # description, in what happens when things go wrong.
    documented manual_message_changed_in_the_description_only man/matice.1 \
        "0,/^\.B $(pattern "$wrong_size")$/s//.B $(replacement "${wrong_size%?}")/" \
        1 "man/matice.1, line [0-9]+, sets '$(ere "${wrong_size%?}")' in bold as a message, which src/zpravy.h does not have"
    documented manual_message_changed_in_a_bullet_only man/matice.1 \
        "0,/^\.BR \"$(pattern "$wrong_size")\" ;$/s//.BR \"$(replacement "${wrong_size%?}")\" ;/" \
        1 "man/matice.1, line [0-9]+, sets '$(ere "${wrong_size%?}")' in bold as a message, which src/zpravy.h does not have"
    documented readme_cd_through_cdpath README.md 's|(cd \./examples/matice3 |(cd examples/matice3 |' \
        1 "README.md: 'cd examples/matice3' goes through CDPATH"
    documented readme_cd_into_a_hidden_directory README.md 's|(cd \./examples/matice3 |(cd .examples/matice3 |' \
        1 "README.md: 'cd .examples/matice3' goes through CDPATH, where the shell has one: write ./.examples/matice3"
    documented readme_cd_from_home README.md 's|(cd \./examples/matice3 |(cd ~/matice/examples/matice3 |' \
        0 "agree with the programs"
    documented readme_transcript_lacks_a_blank README.md 's/^      -2.00   -3.00    7.00 $/      -2.00   -3.00    7.00/' \
        1 "README.md: the transcript is not what matice3 prints"
    documented manual_example_one_digit_off man/matice.1 's/^   0\.00    1\.00    5\.00$/   0.00    1.00    5.01/' \
        1 "man/matice.1: the example is not what matice3 prints"
    documented manual_gaused_one_value_off man/matice.1 's/0\.000000, 0\.000000 and 1\.000000/0.000000, 0.000000 and 2.000000/' \
        1 "man/matice.1: the example's gaused.txt is not what matice3 leaves"
    documented manual_reading_example_changed man/matice.1 's/^1: a character that no number can begin/1, 0, 3: a character that no number can begin/' \
        1 "man/matice.1, under Reading gaus.txt: matice3 loads 1.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 from '1 dva 3'"
    documented manual_reading_byte_order_mark_left_out man/matice.1 's/^\.B \\e357\\e273\\e2771 2$/.B 1 2/' \
        1 "matice3 loads 1.00 2.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 from '1 2'"
    # The readings of the two C libraries swapped: wrong with either of them,
    # and with any other a reading the page lists.
    c_library=$("$python" -c 'import os; print(os.confstr("CS_GNU_LIBC_VERSION"))' 2>/dev/null)
    swapped=1
    [[ $c_library == "glibc 2.36" || $c_library == "glibc 2.41" ]] || swapped=0
    documented manual_reading_of_the_c_libraries_swapped man/matice.1 \
        's/^nan, 5 with glibc 2\.41/nan with glibc 2.41/; s/; nan with glibc 2\.36/; nan, 5 with glibc 2.36/' \
        "$swapped" "$([ "$swapped" -eq 1 ] && echo "from 'nan\\(123\\) 5', not what the page says with $c_library")"
    # Documents without what the check reads are named, not read past.
    documented readme_without_its_table README.md 's/^## Messages$/## Mesages/' \
        1 "README.md has no line '## Messages', where the check reads from"
    documented manual_example_without_its_end man/matice.1 '/^\\&\.\.\.$/d' \
        1 "man/matice.1: the example is not \"[$] printf"
    documented manual_without_its_reading man/matice.1 's/^\.SS Reading gaus\.txt$/.SS Reading/' \
        1 "man/matice.1 has no line '.SS Reading gaus.txt', where the check reads from"
    documented manual_reading_example_without_its_entries man/matice.1 's/^1: a character that no number can begin/A character that no number can begin/' \
        1 "the paragraph of '1 dva 3' does not begin with the entries"
    documented manual_example_without_its_command man/matice.1 '/^\$ matice3$/d' \
        1 "man/matice.1: the example is not \"[$] printf"
    ;;
clean_start)
    build=$2 cmake=$3 compiler=$4
    launcher=$tests/clean_start.sh
    # usage: environment_is WHAT EXPECTED COMMAND...
    # COMMAND, run in $scratch, must succeed, and the environment that the
    # env it ends with prints, sorted, must be EXPECTED (a variable a line).
    environment_is() {
        local what=$1 expected=$2 status=0
        shift 2
        (cd "$scratch" && exec "$@") > "$scratch/output" 2>&1 || status=$?
        # (Less the number of the process that it started as, which marks it.)
        sed -i '/^MATICE_CLEAN_START=[0-9]*$/d' "$scratch/output"
        if [ "$status" -ne 0 ] || [ "$(sort "$scratch/output")" != "$(sort <<< "$expected")" ]; then
            echo "WRONG: $what: exit status $status, and the environment differs (expected, actual):"
            diff <(sort <<< "$expected") <(sort "$scratch/output") | sed 's/^/    /'
            wrong=1
        else
            echo "ok: $what"
        fi
    }
    # usage: beside_a_list NAME CONTENT  (a copy of clean_start.sh beside a list holding CONTENT, in $copy)
    beside_a_list() {
        copy=$scratch/lists/$1/clean_start.sh
        mkdir -p "${copy%/*}" && cp "$launcher" "$copy" && printf '%s' "$2" > "${copy%/*}/environment.list"
    }
    # The list's lines, each as it reads, the last without a newline; a
    # test's own variable given last wins over the list's.
    beside_a_list every_form $'# a comment\n\npass KEPT\npass UNSET_HERE\nset SEMICOLON=a;b\nset BRACKET=[x\nset BLANK=a b\nset EMPTY=\nset MINE=list\narchive ARCHIVED\nset LAST=no newline'
    every_form=$'KEPT=k\nSEMICOLON=a;b\nBRACKET=[x\nBLANK=a b\nEMPTY=\nMINE=own\nLAST=no newline\nPWD='"$scratch"
    environment_is list_read_line_by_line "$every_form" \
        env -i KEPT=k ARCHIVED=a OTHER=o bash -p "$copy" MINE=own -- env
    environment_is archive_lines_passed_only_when_asked "$every_form"$'\nARCHIVED=a' \
        env -i KEPT=k ARCHIVED=a OTHER=o bash -p "$copy" --archive MINE=own -- env
    # A malformed line stops it, naming the line, and runs nothing.
    for row in "indented 2 pass KEPT|  pass OTHER" "trailing_blank 1 pass KEPT " "trailing_blank_of_a_value 1 set A=b " \
        "tab 1 pass${IFS:1:1}KEPT" "bare_name 1 KEPT" "no_value 1 set A" "name_with_a_digit_first 1 set 1A=b" \
        "two_names 1 pass A B" "unknown_word 1 unset A" "dash_in_a_name 1 pass A-B"; do
        name=${row%% *} line=${row#* } && content=${line#* } && line=${line%% *}
        beside_a_list "$name" "${content//|/$'\n'}"$'\n'
        verdict 2 "list_line_${name}_refused" "line $line: .* is none of" -- bash -p "$copy" -- sh -c 'echo ran'
        grep -q '^ran$' "$scratch/output" && { echo "WRONG: list_line_${name}_refused: the command ran"; wrong=1; }
    done
    # A list that is no regular file, or holds a NUL byte, stops it too,
    # naming the list.
    beside_a_list nul_byte ""
    printf 'pass PATH\n\000set A=b\n' > "${copy%/*}/environment.list"
    beside_a_list directory ""
    rm "${copy%/*}/environment.list" && mkdir "${copy%/*}/environment.list"
    for row in "nul_byte holds a NUL byte" "directory is no regular file that it can read"; do
        list=$scratch/lists/${row%% *}/environment.list
        verdict 2 "list_${row%% *}_refused" "^clean_start.sh: $(ere "$list") ${row#* }.$" -- \
            bash -p "${list%/*}/clean_start.sh" -- sh -c 'echo ran'
    done
    verdict 2 own_variable_not_an_assignment "'OWN' is not VARIABLE=VALUE" -- bash -p "$launcher" OWN -- true
    # Nothing of the caller's but what the list passes, whatever its name:
    # GoogleTest's, Python's, the project's own, CMake's, the shell's
    # options, functions and start file, a proxy (only with --archive).
    echo 'echo BASH_ENV read' > "$scratch/start_file"
    callers=(GTEST_FILTER=NoSuch GTEST_REPEAT=0 GTEST_ALSO_RUN_DISABLED_TESTS=1 MATICE_NAN_SIGN=ignored
        MATICE_SANITIZED=yes MATICE_WRAPPER=false PYTHONSAFEPATH=1 PYTHONWARNINGS=error PYTHONINSPECT=1
        PYTHONPATH=/nowhere CMAKE_GENERATOR=Ninja CXXFLAGS=-O0 LANG=cs_CZ.UTF-8 LC_NUMERIC=cs_CZ.UTF-8 CDPATH=/
        SHELLOPTS=noglob:nounset BASHOPTS=nullglob GLOBIGNORE='*' BASH_ENV="$scratch/start_file"
        'BASH_FUNC_env%%=() { echo function; }' ANY_NAME=1 http_proxy=http://proxy.invalid:3128)
    declared=$'LC_ALL=C.UTF-8\nPYTHONDONTWRITEBYTECODE=1\nOWN=own\nPWD='"$scratch"
    for name in PATH HOME TMPDIR USER LOGNAME; do
        [ -n "${!name+set}" ] && declared+=$'\n'"$name=${!name}"
    done
    environment_is nothing_of_the_callers_but_what_is_declared "$declared" \
        env "${callers[@]}" bash -p "$launcher" OWN=own -- env
    environment_is a_proxy_where_packages_are_fetched "$declared"$'\nhttp_proxy=http://proxy.invalid:3128' \
        env "${callers[@]}" bash -p "$launcher" --archive OWN=own -- env
    # A script that sources it starts again from that environment when run
    # by hand, and not again when started so: its own variables stay.
    printf '. %q\necho "${CXXFLAGS-none} ${OWN-none}"\n' "$launcher" > "$scratch/sourcing.sh"
    verdict 0 script_run_by_hand_starts_clean "^none none.$" -- env CXXFLAGS=-O0 OWN=own bash "$scratch/sourcing.sh"
    verdict 0 script_started_clean_keeps_its_own "^none own.$" -- \
        env CXXFLAGS=-O0 bash -p "$launcher" OWN=own -- bash "$scratch/sourcing.sh"
    # A command whose path holds "=" is run, not read as a variable.
    mkdir "$scratch/a=b" && ln -s "$(type -P echo)" "$scratch/a=b/echo"
    verdict 0 command_path_with_an_equals_sign "^ran.$" -- bash -p "$launcher" -- "$scratch/a=b/echo" ran

    # Every test of the build tree that runs this starts so, and the judge
    # of that fails a tree where one does not.
    ctest=$(dirname "$cmake")/ctest
    # (Listed by a ctest run in scratch space, on a file that names the tree
    # for it: ctest keeps a log where it runs, even for a listing, and the
    # tree may be another user's.)
    started_clean() {
        local listing
        listing=$(mktemp -d -p "$scratch") &&
            printf 'subdirs([==[%s]==])\n' "$1" > "$listing/CTestTestfile.cmake" &&
            "$ctest" --test-dir "$listing" --show-only=json-v1 | "$python" "$tests/started_clean.py" "$launcher"
    }
    verdict 0 every_test_of_this_build_starts_clean "all [0-9]+ tests start clean" -- started_clean "$build"
    mkdir "$scratch/ctest"
    echo "add_test(clean bash -p \"$launcher\" -- true)" > "$scratch/ctest/CTestTestfile.cmake"
    verdict 0 judge_passes_a_clean_tree "all 1 tests start clean" -- started_clean "$scratch/ctest"
    echo "add_test(plain true)" >> "$scratch/ctest/CTestTestfile.cmake"
    verdict 1 judge_fails_a_test_started_plainly "not started by .*: plain." -- started_clean "$scratch/ctest"
    echo "add_test(no_end bash -p \"$launcher\" true)" > "$scratch/ctest/CTestTestfile.cmake"
    verdict 1 judge_fails_a_test_without_the_end_of_the_assignments "no_end" -- started_clean "$scratch/ctest"

    # The same registration in a project of its own: a unit test made to
    # fail fails under GTEST_REPEAT=0, which would run it no time, and in
    # another shard than its own; an exported GTEST_FILTER does not reach
    # the listing that a build makes; a test's own variables reach a test,
    # the caller's do not. In the build tree, since the build runs the probe
    # to list its tests; removed at the end.
    make_runnable "$build"
    probe=$runnable/clean_start_probe
    # (The compiler's scratch files in this table's: GCC leaves some behind
    # where the path of TMPDIR holds "=".)
    verdict 0 probe_project_built -- env TMPDIR="$scratch" sh -c \
        '"$1" -S "$2" -B "$3" -DCMAKE_CXX_COMPILER="$4" && "$1" --build "$3"' - \
        "$cmake" "$tests/clean_start_probe" "$probe" "$compiler"
    verdict 8 failing_unit_test_fails_under_gtest_repeat_0 "made to fail" -- \
        env GTEST_REPEAT=0 "$ctest" --test-dir "$probe" -R '^Probe[.]Fails$' --output-on-failure
    verdict 8 failing_unit_test_fails_in_another_shard "made to fail" -- \
        env GTEST_TOTAL_SHARDS=2 GTEST_SHARD_INDEX=1 "$ctest" --test-dir "$probe" -R '^Probe[.]Fails$' --output-on-failure
    verdict 0 own_variables_reach_a_test "OWN=own.*LC_ALL=C.|LC_ALL=C.*OWN=own." -- \
        env "${callers[@]}" "$ctest" --test-dir "$probe" -R '^probe[.]environment$' -V
    for variable in "${callers[@]%%=*}"; do
        if grep -q "^[0-9]*: $variable=" "$scratch/output"; then
            echo "WRONG: own_variables_reach_a_test: the caller's $variable reached it"
            wrong=1
        fi
    done
    rm "$probe/probe_test"
    verdict 0 every_unit_test_listed_by_a_build_under_an_exported_gtest_filter "Total Tests: 3" -- \
        env TMPDIR="$scratch" sh -c 'GTEST_FILTER=NoSuch "$1" --build "$2" && "$3" --test-dir "$2" -N' - "$cmake" \
        "$probe" "$ctest"
    ;;
*)
    echo "no table $table"
    exit 1
    ;;
esac
exit "$wrong"
