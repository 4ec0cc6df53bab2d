#!/bin/bash
# SPDX-License-Identifier: MIT
# Runs one end-to-end case in a fresh scratch directory and compares what the
# program leaves behind with what the case expects, byte for byte.
#
# What a case directory holds, and the variables that change how the program
# is run: README.md beside this script. The program must exit with status 0
# and write nothing to standard error.
set -u
bin_dir=$1
case_dir=$2
# (Paths made absolute by realpath, not by cd, which a CDPATH of a caller's
# by hand would lead elsewhere; symbolic links kept, as cd keeps them.)
e2e=.
[[ $0 == */* ]] && e2e=${0%/*}
if [ -f "$case_dir/needs_root" ] && [ "$EUID" -ne 0 ]; then
    echo "skipped: this case needs root"
    exit 77
fi
if [ -f "$case_dir/no_valgrind" ] && [[ "${MATICE_WRAPPER:-}" == *valgrind* ]]; then
    echo "skipped: valgrind needs more than this case leaves"
    exit 77
fi
if [ -f "$case_dir/no_emulator" ] && [ -n "${MATICE_WRAPPER:-}" ] && [[ $MATICE_WRAPPER != *valgrind* ]]; then
    echo "skipped: the emulator needs more than this case leaves"
    exit 77
fi
if [ -f "$case_dir/no_sanitizers" ] && [ -n "${MATICE_SANITIZED:-}" ]; then
    echo "skipped: the sanitizers need more than this case leaves"
    exit 77
fi
as_user=() user="" private=no
if [ -f "$case_dir/as_user" ] && [ "$EUID" -eq 0 ]; then
    if [ "$$" -eq 1 ] && [ -n "${MATICE_PRIVATE_USER:-}" ]; then
        # Started again below, in a namespace of the run's own.
        user=$MATICE_PRIVATE_USER private=yes
        unset MATICE_PRIVATE_USER
    elif ! user=$(bash "$e2e/../other_user.sh" 2>&1); then
        echo "skipped: no user of the run's own: $user"
        exit 77
    elif unshare --mount --pid --fork --mount-proc --propagation private true 2> /dev/null; then
        # The whole run in mount and process namespaces of its own, where
        # what the other user is given lies on a file system that no one
        # outside sees and that goes with the run's last process, however
        # the run ends: stopped by SIGKILL, this script is told by SIGTERM
        # and cleans up, and every process it started ends with it.
        exec unshare --mount --pid --fork --kill-child=TERM --mount-proc --propagation private \
            env MATICE_PRIVATE_USER="$user" bash "$0" "$@"
    fi
    as_user=(setpriv --reuid="$user" --regid="$user" --clear-groups --)
fi
# Each may be relative to where this was started; the run happens
# elsewhere. (A case skipped above may be out of this user's reach.)
absolute=$(realpath -es "$e2e" "$bin_dir" "$case_dir") || exit 1
{ read -r e2e && read -r bin_dir && read -r case_dir; } <<< "$absolute"
read -r program args < "$case_dir/command"
# This user's own: the run's standard streams, what it left, once read.
place=""
scratch=$(mktemp -d) || exit 1
trap clean_up EXIT
# Stopped by a signal, it cleans up too (the signal's status is the test's).
trap 'exit 130' INT
trap 'exit 143' TERM
. "$e2e/../room_in.sh"
room_in "$scratch" || exit 1
run_dir=$scratch/run
mkdir "$run_dir" || exit 1

# usage: make_place BASE  (sets $place, or fails where the program cannot be run there)
# A place in BASE with a copy of the program that whoever runs it (this
# user, or the other) can run: the build directory may be out of the other
# user's reach, and a copy lies on another mount than TMPDIR, which may be
# noexec. In a namespace of the run's own the place is a file system of its
# own. The other user gets a run directory and a TMPDIR there that it owns
# and no third user can enter (the run directory once the case's setup,
# which root runs, is done); nothing there is open to anyone else, and what
# it leaves is read without following a link (below).
make_place() {
    place=$(mktemp -d -p "$1" matice-run.XXXXXX) || return 1
    if chmod 711 "$place" && { [ "$private" = no ] || mount -t tmpfs -o mode=711,nosuid,nodev tmpfs "$place"; } &&
        mkdir -m 755 "$place/bin" && cp "$bin_dir/$program" "$place/bin/" &&
        chmod 755 "$place/bin/$program" && "${as_user[@]}" test -x "$place/bin/$program"; then
        [ ${#as_user[@]} -eq 0 ] && return 0
        mkdir -m 700 "$place/run" "$place/tmp" && chown "$user:$user" "$place/tmp" && return 0
    fi
    remove_place
    return 1
}
# What the other user could change, it removes itself, without following a
# link; root removes what is its own, and the directories the user emptied,
# which lie in root's. In a namespace of the run's own, the file system
# goes whole.
remove_place() {
    [ -n "$place" ] || return 0
    cd / || return 1
    if [ "$private" = yes ]; then
        umount --lazy "$place" 2> /dev/null
    elif [ ${#as_user[@]} -gt 0 ]; then
        [ -d "$place/run" ] && [ ! -O "$place/run" ] && "${as_user[@]}" find "$place/run" -mindepth 1 -delete
        [ -d "$place/tmp" ] && "${as_user[@]}" find "$place/tmp" -mindepth 1 -delete
        [ -d "$place/run" ] && [ -O "$place/run" ] && rm -rf "$place/run"
        rmdir "$place/run" "$place/tmp" 2> /dev/null
    fi
    rm -rf "$place/bin" && rmdir "$place" && place=""
}
clean_up() {
    remove_place
    rm -rf "$scratch"
}
if [ ${#as_user[@]} -gt 0 ]; then
    # In this user's TMPDIR, or where that is out of the other user's reach
    # or allows no program to run (noexec), in /tmp, or else in the build
    # tree.
    if ! make_place "${TMPDIR:-/tmp}" && ! make_place /tmp && ! make_place "$bin_dir"; then
        echo "skipped: user $user can run no copy of $program in ${TMPDIR:-/tmp}, /tmp or $bin_dir (out of its reach, or mounted noexec)"
        exit 77
    fi
    bin_dir=$place/bin run_dir=$place/run
    export TMPDIR=$place/tmp  # (valgrind writes there)
elif [[ ${MATICE_WRAPPER:-} == *valgrind* ]] && ! bash "$e2e/../valgrind_may_run.sh" "$bin_dir/$program" > /dev/null; then
    # Another user's program that others may not run (built under umask
    # 077) runs from a copy of this user's, in the scratch directory, or
    # where TMPDIR is noexec, beside it.
    if ! make_place "$scratch" && ! make_place "$bin_dir"; then
        echo "skipped: valgrind runs $bin_dir/$program, which others may not run, for its owner alone, and no copy" \
            "can run in $scratch or $bin_dir"
        exit 77
    fi
    bin_dir=$place/bin
fi
cd "$run_dir" || exit 1

if [ -f "$case_dir/gaus.txt" ]; then
    cp "$case_dir/gaus.txt" .
    # (Readable by the other user; a setup may take that back.)
    [ ${#as_user[@]} -gt 0 ] && chmod 644 gaus.txt
fi
[ -f "$case_dir/setup" ] && { . "$case_dir/setup" || exit 1; }
[ -n "$place" ] && [ ${#as_user[@]} -gt 0 ] && { chown "$user:$user" "$run_dir" || exit 1; }
limit=60
[ -f "$case_dir/timeout" ] && limit=$(< "$case_dir/timeout")
under=()
[ -f "$case_dir/under" ] && eval "under=($(< "$case_dir/under"))"
# Without a stdout file nothing judges the console text, so the case must
# say where it goes instead: a redirect, or a helper that takes it.
takes_stdout=(dead_pipe.sh)
if [ ! -f "$case_dir/stdout" ] && [ ! -f "$case_dir/redirect" ]; then
    taken=0
    for word in "${under[@]}"; do
        for helper in "${takes_stdout[@]}"; do
            [ "$word" = "$e2e/$helper" ] && taken=1
        done
    done
    if [ "$taken" -eq 0 ]; then
        echo "FAIL: the case has no stdout file and says nowhere else where standard output goes: give it its" \
            "stdout, a redirect, or an under helper that takes standard output (${takes_stdout[*]})"
        exit 1
    fi
fi
# (An env among the under words would take a program path that holds "="
# for one more variable: sh runs it.)
[ ${#under[@]} -gt 0 ] && under+=(sh -c 'exec "$@"' -)
# shellcheck disable=SC2206 # the words are split on purpose
run=("${as_user[@]}" timeout "$limit" "${under[@]}" ${MATICE_WRAPPER:-} "$bin_dir/$program" $args)
redirect='> "$scratch/stdout"'
[ -f "$case_dir/redirect" ] && redirect=$(< "$case_dir/redirect")
# A wrapper's own messages (valgrind's, with --log-fd=9) go to descriptor 9,
# opened here before any helper changes user or mounts, never to the
# standard error the case judges. They are shown when the case fails.
[ -n "${MATICE_WRAPPER:-}" ] && redirect+=' 9> "$scratch/wrapper"'
eval '"${run[@]}" < /dev/null 2> "$scratch/stderr"' "$redirect"
status=$?
# The programs never exit with 77; a helper does where it cannot make the
# case's conditions.
if [ "$status" -eq 77 ] && [ -f "$case_dir/under" ]; then
    echo "skipped: $(cat "$scratch/stderr")"
    exit 77
fi

failed=0
fail() { echo "FAIL: $*"; failed=1; }
# The gaused.txt that the case expects, read without following a link put
# in its place, nor waiting on a FIFO: into $scratch/gaused.txt.
left=no
if [ -f "$case_dir/gaused.txt" ] && { [ -e gaused.txt ] || [ -L gaused.txt ]; }; then
    if dd if=gaused.txt of="$scratch/gaused.txt" iflag=nofollow,nonblock status=none 2> "$scratch/unread"; then
        left=yes
    else
        fail "gaused.txt is no file that can be read without following a link: $(cat "$scratch/unread")"
    fi
fi
# usage: show_diff EXPECTED ACTUAL  (the expected file named, and the file it links to)
show_diff() {
    local expected=$1
    [ -L "$1" ] && expected+=" (a link to $(readlink -f "$1"))"
    diff -u --label "$expected" --label "$2" <(cat -A "$1") <(cat -A "$2") | sed -n 1,60p
}
# The sign of a NaN that the arithmetic makes is the processor's: on the
# console "-nan" and " nan" fill the same field, in the file the line is bare.
same_file() {
    if [ "${MATICE_NAN_SIGN:-}" = ignored ]; then
        cmp -s <(sed "$3" "$1") <(sed "$3" "$2")
    else
        cmp -s "$1" "$2"
    fi
}

[ "$status" -eq 0 ] || fail "exit status $status"
[ -s "$scratch/stderr" ] && { fail "standard error not empty:"; cat "$scratch/stderr"; }
if [ -f "$case_dir/stdout" ] && ! same_file "$case_dir/stdout" "$scratch/stdout" 's/-nan/ nan/g'; then
    fail "standard output differs (expected, actual; \$ marks a line end):"
    show_diff "$case_dir/stdout" "$scratch/stdout"
fi
if [ -f "$case_dir/gaused.txt" ]; then
    if [ "$left" = yes ] && ! same_file "$case_dir/gaused.txt" "$scratch/gaused.txt" 's/^-nan$/nan/'; then
        fail "gaused.txt differs (expected, actual):"
        show_diff "$case_dir/gaused.txt" "$scratch/gaused.txt"
    elif [ "$left" = no ]; then
        fail "gaused.txt differs: the run left none"
    fi
elif [ ! -f "$case_dir/setup" ] && { [ -e gaused.txt ] || [ -L gaused.txt ]; }; then
    fail "gaused.txt was written"
fi
if [ -f "$case_dir/check" ] && ! (. "$case_dir/check"); then
    fail "check failed: $(cat "$case_dir/check")"
fi
if [ "$failed" -ne 0 ] && [ -f "$case_dir/written_by" ]; then
    echo "this case is written by $(cat "$case_dir/written_by"), its files in $case_dir: the expected bytes are made there"
fi
if [ "$failed" -ne 0 ] && [ -s "$scratch/wrapper" ]; then
    echo "the wrapper's messages (${MATICE_WRAPPER%% *}):"
    head -80 "$scratch/wrapper"
fi
exit "$failed"
