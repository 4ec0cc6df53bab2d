#!/bin/bash
# SPDX-License-Identifier: MIT
# The project's own .deb, from the release build: its contents, lintian,
# hardening, the packaged programs; and the same bytes when built again
# elsewhere, later, under another umask, time zone and locale.
. "$(dirname "$0")/lib.sh"
needs_step release build-release/CMakeCache.txt
step "Debian package, made after the README's \"Try it\" has left gaused.txt beside each example"
for example in examples/*/; do
    (cd "$example" && "$root/build-release/$(basename "$example")" > /dev/null)
done
rm -f build-release/matice_*.deb
(cd build-release && cpack -G DEB)
package=$(ls build-release/matice_*.deb)
dpkg-deb --info "$package"
dpkg-deb -c "$package"
unpacked=$scratch/unpacked
run_dir=$scratch/run
mkdir "$unpacked" "$run_dir"
dpkg-deb -x "$package" "$unpacked"
# The package and a plain install hold what package/contents lists for
# each, for the programs shipped; the package is judged so before anything
# in it is used, so that what is missing is named. The description lists
# those programs, and each runs the cases any size fits and matches the
# model.
names=() described="" compared=()
for program in "${shipped[@]}"; do
    IFS=: read -r name size bound <<< "$program"
    names+=("$name") described+="$name: $size x $size"$'\n' compared+=("$program")
    bash tests/e2e/sized_cases.sh "$name" "$size" "$bound" "$scratch/cases"
done
holds_exactly "$unpacked/usr" deb "${names[@]}"
lintian_clean "$package"
programs_hardened "$unpacked"/usr/bin/*
bash tests/c_library_only.sh "$unpacked"/usr/bin/*
if readelf -S "$unpacked"/usr/bin/* | grep -F .comment; then echo "not stripped of .comment"; exit 1; fi
cp "$unpacked/usr/share/doc/matice/examples/matice3/gaus.txt" "$run_dir/"
(cd "$run_dir" && "$unpacked/usr/bin/matice3" > stdout)
cmp "$run_dir/stdout" tests/e2e/cases/matice3_worked_example/stdout
cmp "$run_dir/gaused.txt" tests/e2e/cases/matice3_worked_example/gaused.txt
description=$(dpkg-deb --field "$package" Description)
[ "$(sed -n 's/^ *\(matice[0-9]*: \)/\1/p' <<< "$description")"$'\n' = "$described" ] ||
    { echo "$description"; echo "the description does not list:" "${names[@]}"; exit 1; }
for case in "$scratch"/cases/*; do
    bash tests/e2e/run_case.sh "$unpacked/usr/bin" "$case" || { echo "packaged: ${case##*/} failed"; exit 1; }
done
python3 tests/differential.py "$unpacked/usr/bin" 50 /dev/null "${compared[@]}"
# A plain install, under a tight umask, makes its directories 0755 too.
(umask 077 && DESTDIR=$scratch/plain cmake --install build-release --prefix /usr/local > /dev/null)
holds_exactly "$scratch/plain/usr/local" install "${names[@]}"
not_0755=$(find "$scratch/plain" -type d ! -perm 755)
[ -z "$not_0755" ] || { echo "a plain install under umask 077 made, not 0755:" $not_0755; exit 1; }
manual_warnings=$( { MANWIDTH=80 man --warnings -l "$unpacked/usr/share/man/man1/matice.1.gz" >/dev/null; } 2>&1)
[ -z "$manual_warnings" ] || { echo "$manual_warnings"; exit 1; }
echo "package ok"

# The README's package commands, twice: here, and from a copy of the sources
# elsewhere, on a filesystem of another type (whose directories have other
# sizes), later, under another umask, time zone and locale.
step "The package is the same bytes from another path, filesystem, time, umask, time zone and locale"
fs_type() { stat -f -c %T "$1"; }
other=""
for place in /dev/shm "$scratch"; do
    if [ -d "$place" ] && [ -w "$place" ] && [ "$(fs_type "$place")" != "$(fs_type "$root")" ]; then
        other=$place
        break
    fi
done
[ -n "$other" ] || { echo "no filesystem of another type than $(fs_type "$root") to build the second package on"; exit 1; }
other=$(mktemp -d "$other/matice.XXXXXX")
trap 'rm -rf "$scratch" "$other"' EXIT
elsewhere=$other/matice
mkdir -p "$elsewhere"
echo "second build on $(fs_type "$elsewhere"), the first on $(fs_type "$root")"
tar -cf - --exclude=./.git --exclude='./build*' . | tar -xf - -C "$elsewhere"
# usage: build_package UMASK SOURCE_DIR TZ LC_ALL BUILD_DIR [VARIABLE=VALUE...]
build_package() {
    (umask "$1" && cd "$2" && export TZ=$3 LC_ALL=$4 "${@:6}" &&
        cmake -S . -B "$5" -DBUILD_TESTING=OFF >/dev/null && cmake --build "$5" -j "$jobs" >/dev/null &&
        rm -f "$5"/matice_*.deb && cd "$5" && cpack -G DEB >/dev/null)
}
# usage: same_package BUILD_DIR [VARIABLE=VALUE...]  (the environment of the first configure)
same_package() {
    local first second
    build_package 022 "$root" UTC0 C.UTF-8 "$@"
    only_the_programs_built "$1"
    sleep 1
    build_package 077 "$elsewhere" JST-9 POSIX "$@"
    first=$(ls "$1"/matice_*.deb)
    second=$elsewhere/$first
    if ! cmp "$first" "$second"; then
        command -v diffoscope >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends diffoscope
        diffoscope "$first" "$second" || true
        exit 1
    fi
    echo "both packages${2:+ (with $2)}: $(sha256sum < "$first")"
}
same_package build-package
# With debug information, which holds the paths of the build, before it is
# stripped out.
same_package build-package-debug CXXFLAGS="-O2 -g"

# CPack packages nothing from a build directory whose path holds a [...],
# which it reads as a pattern: the package is refused, and the way out the
# refusal gives makes the same bytes. A CPack that finds the files there
# must make the same bytes itself.
step "A build directory whose path holds [ and ]: the package refused, or the same bytes; rebuilt in one, the same"
bracketed=$other/build[1]
first=$(ls build-package/matice_*.deb)
if build_package 022 "$elsewhere" UTC0 C.UTF-8 "$bracketed" 2> "$scratch/said"; then
    cmp "$first" "$bracketed/${first##*/}" || { echo "the package made in $bracketed is not the same bytes"; exit 1; }
    echo "cpack packaged from $bracketed: the same bytes"
else
    said=$(tr -s ' \n' '  ' < "$scratch/said")
    refusal="cpack made ${first##*/} with no files in it, and it is removed. CPack finds no files to package in a build directory whose path holds '[' and ']', as $bracketed does: package into another, as in cpack -G DEB -B /tmp/matice-package."
    [[ $said == *"$refusal"* ]] || { cat "$scratch/said"; echo "cpack failed in $bracketed, but not saying: $refusal"; exit 1; }
    left=$(find "$bracketed" -maxdepth 1 -name 'matice_*.deb')
    [ -z "$left" ] || { echo "the refused package is left: $left"; exit 1; }
    (cd "$bracketed" && cpack -G DEB -B "$scratch/packaged" > /dev/null)
    cmp "$first" "$scratch/packaged/${first##*/}"
    echo "refused in $bracketed, saying how to package elsewhere; packaged so: the same bytes"
fi
# The rebuild on a package whose path holds [ and ], which no CPack here
# hands it with files in it: it reads the files it unpacked through a
# pattern of that path, which must match them. Rebuilt again, a package is
# the same bytes, with the time that cpack gave it.
mkdir "$other/rebuilt[1]" && cp "$first" "$other/rebuilt[1]/"
epoch=$(sed -n 's/^set(CPACK_MATICE_EPOCH "\([0-9]*\)")$/\1/p' build-package/CPackConfig.cmake)
SOURCE_DATE_EPOCH=$epoch cmake -DCPACK_PACKAGE_FILES="$other/rebuilt[1]/${first##*/}" \
    -DCPACK_PACKAGE_DIRECTORY="$other/rebuilt[1]" -P package/rebuild.cmake
cmp "$first" "$other/rebuilt[1]/${first##*/}" ||
    { echo "the package rebuilt in $other/rebuilt[1] is not the same bytes"; exit 1; }
echo "rebuilt in $other/rebuilt[1]: the same bytes"
