#!/bin/bash
# SPDX-License-Identifier: MIT
# Packaged as a distribution packages everything: the sources from git
# archive, a minimal dh packaging (package/debian, debian/rules only
# "dh $@ --buildsystem=cmake"), dpkg-buildpackage in each standard mode, the
# suite run by dh_auto_test. Its debian/copyright is the project's own, from
# the release build.
. "$(dirname "$0")/lib.sh"
step "Packaged by dh in each mode: builds, tests, no warnings, lintian, blhc, hardening as the flags ask"
# usage: [configure_arguments=ARGUMENTS] distribution_build NAME DEB_BUILD_OPTIONS [VARIABLE=VALUE...]
# Leaves the build in $scratch/dh-NAME, its log in $scratch/dh-NAME/log.
# With configure_arguments, debian/rules passes them to dh_auto_configure.
distribution_build() {
    local name=$1 options=$2 work=$scratch/dh-$1
    shift 2
    needs_step release build-release/copyright
    mkdir -p "$work/matice-$version"
    git archive HEAD | tar -xf - -C "$work/matice-$version"
    cp -r package/debian "$work/matice-$version/debian"
    cp build-release/copyright "$work/matice-$version/debian/copyright"
    if [ -n "${configure_arguments:-}" ]; then
        printf 'override_dh_auto_configure:\n\tdh_auto_configure -- %s\n' "$configure_arguments" \
            >> "$work/matice-$version/debian/rules"
    fi
    echo "--- $name: DEB_BUILD_OPTIONS='$options' $*"
    if ! (cd "$work/matice-$version" && env "$@" DEB_BUILD_OPTIONS="parallel=$jobs $options" \
            dpkg-buildpackage -b -us -uc) > "$work/log" 2>&1; then
        tail -150 "$work/log"; echo "dpkg-buildpackage failed ($name)"; exit 1
    fi
    no_warnings "$work/log" "$name"
    once_on_every_compile_line "$cppflags" "$work/log"
}
# usage: lint_packages NAME [TAG...]
# lintian on what the NAME build made, but for the TAGs; there is no bug to
# close, as this packaging is never uploaded.
lint_packages() {
    local tags=initial-upload-closes-no-bugs
    [ $# -gt 1 ] && tags+=$(printf ',%s' "${@:2}")
    lintian_clean --suppress-tags "$tags" "$scratch/dh-$1"/*.deb
}
# usage: skips_as_expected NAME [PATTERN...]
# In the NAME build's tests, every case ran under valgrind, and no test
# skipped but the cases that leave valgrind no room and those that PATTERN
# allows.
skips_as_expected() {
    only_expected_skips "$scratch/dh-$1/log" "$(any_of "$(cases_with no_valgrind valgrind)" "${@:2}")"
    all_cases_ran "$scratch/dh-$1/log" valgrind "$1"
}
cppflags=$(cppflags_word)
version=$(sed -n 's/^project(matice VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)
command -v git >/dev/null && git rev-parse HEAD >/dev/null 2>&1 || { echo "git archive needs a git checkout"; exit 1; }

# usage: dh_mode NAME  (one mode's build and what is checked of it)
dh_mode() {
    case $1 in
    default)
        distribution_build default ""
        lint_packages default
        skips_as_expected default
        passed e2e.programs_load_only_the_c_library "$scratch/dh-default/log" default
        blhc "$scratch/dh-default/log"
        ;;
    noopt)
        distribution_build noopt noopt
        lint_packages noopt
        # Its bound is for an optimised build.
        skips_as_expected noopt 'cost[.]instructions_per_run'
        grep -q 'cost.instructions_per_run .*Skipped' "$scratch/dh-noopt/log" ||
            { echo "cost.instructions_per_run did not skip in the noopt build"; exit 1; }
        ;;
    nocheck)
        # debhelper gives -DBUILD_TESTING:BOOL=OFF under nocheck at every compat
        # level from 13.12 on (Debian 13); an older one (Debian 12) is given it
        # here, as a packager's debian/rules does.
        local dh_version nocheck_arguments=""
        dh_version=$(dpkg-query -W -f '${Version}' debhelper)
        dpkg --compare-versions "$dh_version" lt 13.12 && nocheck_arguments=-DBUILD_TESTING:BOOL=OFF
        configure_arguments=$nocheck_arguments distribution_build nocheck nocheck
        lint_packages nocheck
        grep -Eq -- '-DBUILD_TESTING(:BOOL)?=OFF' "$scratch/dh-nocheck/log" ||
            { echo "the nocheck build (debhelper $dh_version) was not configured with -DBUILD_TESTING:BOOL=OFF"; exit 1; }
        if grep -E '^[0-9]+% tests passed' "$scratch/dh-nocheck/log"; then echo "the nocheck build ran tests"; exit 1; fi
        only_the_programs_built "$scratch/dh-nocheck/matice-$version/obj-"*
        ;;
    hardening-all)
        distribution_build hardening-all "" DEB_BUILD_MAINT_OPTIONS=hardening=+all
        lint_packages hardening-all
        skips_as_expected hardening-all
        blhc "$scratch/dh-hardening-all/log"
        ;;
    fortify3)
        distribution_build fortify3 "" DEB_CPPFLAGS_MAINT_APPEND="-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3"
        lint_packages fortify3
        skips_as_expected fortify3
        once_on_every_compile_line -D_FORTIFY_SOURCE=3 "$scratch/dh-fortify3/log"
        blhc "$scratch/dh-fortify3/log"
        ;;
    no-hardening)
        # Turned off, the hardening is off: the project adds none of its own.
        distribution_build no-hardening "" DEB_BUILD_MAINT_OPTIONS=hardening=-all
        lint_packages no-hardening hardening-no-pie  # what this mode asks for
        skips_as_expected no-hardening
        dpkg-deb -x "$scratch"/dh-no-hardening/matice_*.deb "$scratch/dh-no-hardening/unpacked"
        programs_lack "Position Independent Executable" "Stack protected" "Fortify Source functions" \
            "Immediate binding" -- "$scratch"/dh-no-hardening/unpacked/usr/bin/*
        ;;
    esac
}
two_at_a_time "dh build" "$root/build-distribution" dh_mode default noopt nocheck hardening-all fortify3 no-hardening
