#!/bin/bash
# SPDX-License-Identifier: MIT
# The project's own .deb, from the release build: its contents, lintian,
# hardening, the packaged programs; and the same bytes when built again
# elsewhere, later, under another umask, time zone and locale.
. "$(dirname "$0")/lib.sh"
step "Debian package"
rm -f build-release/matice_*.deb
(cd build-release && cpack -G DEB)
package=$(ls build-release/matice_*.deb)
dpkg-deb --info "$package"
dpkg-deb -c "$package"
unpacked=$scratch/unpacked
run_dir=$scratch/run
mkdir "$unpacked" "$run_dir"
lintian_clean "$package"
dpkg-deb -x "$package" "$unpacked"
# Exempt only what no program built on this release can have. The x86
# control-flow note (IBT, SHSTK) survives linking only when every object has
# it, and the C library's start files do not; branch protection, which
# Debian 13's hardening-check also checks, is an arm64 feature.
exemptions=(--nocfprotection)
hardening_options=$(hardening-check --help 2>&1 || true)  # it exits with 1 after its help
if [ "$(dpkg --print-architecture)" != arm64 ] && [[ $hardening_options == *--nobranchprotection* ]]; then
    exemptions+=(--nobranchprotection)
fi
hardening-check "${exemptions[@]}" "$unpacked"/usr/bin/*
bash tests/c_library_only.sh "$unpacked"/usr/bin/*
if readelf -S "$unpacked"/usr/bin/* | grep -F .comment; then echo "not stripped of .comment"; exit 1; fi
cp "$unpacked/usr/share/doc/matice/examples/matice3/gaus.txt" "$run_dir/"
(cd "$run_dir" && "$unpacked/usr/bin/matice3" > stdout)
cmp "$run_dir/stdout" tests/e2e/cases/matice3_worked_example/stdout
cmp "$run_dir/gaused.txt" tests/e2e/cases/matice3_worked_example/gaused.txt
for program in matice3 matice4 matice5 matice6 matice7; do
    [ -x "$unpacked/usr/bin/$program" ] && [ -e "$unpacked/usr/share/man/man1/$program.1.gz" ]
    dpkg-deb --field "$package" Description | grep -q " $program: "
done
for file in copyright changelog.gz README.md.gz; do
    [ -f "$unpacked/usr/share/doc/matice/$file" ]
done
manual_warnings=$( { MANWIDTH=80 man --warnings -l "$unpacked/usr/share/man/man1/matice.1.gz" >/dev/null; } 2>&1)
[ -z "$manual_warnings" ] || { echo "$manual_warnings"; exit 1; }
echo "package ok"

# The README's package commands, twice: here, and from a copy of the sources
# elsewhere, later, under another umask, time zone and locale.
step "The package is the same bytes from another path, time, umask, time zone and locale"
elsewhere=$scratch/elsewhere/matice
mkdir -p "$elsewhere"
tar -cf - --exclude=./.git --exclude='./build*' . | tar -xf - -C "$elsewhere"
# usage: build_package UMASK SOURCE_DIR TZ LC_ALL
build_package() {
    (umask "$1" && cd "$2" && export TZ=$3 LC_ALL=$4 &&
        cmake -S . -B build-package -DBUILD_TESTING=OFF >/dev/null && cmake --build build-package -j "$jobs" >/dev/null &&
        rm -f build-package/matice_*.deb && cd build-package && cpack -G DEB >/dev/null)
}
build_package 022 "$root" UTC0 C.UTF-8
only_the_programs_built build-package
sleep 1
build_package 077 "$elsewhere" JST-9 POSIX
first=$(ls build-package/matice_*.deb)
second=$elsewhere/$first
if ! cmp "$first" "$second"; then
    command -v diffoscope >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends diffoscope
    diffoscope "$first" "$second" || true
    exit 1
fi
echo "both packages: $(sha256sum < "$first")"
