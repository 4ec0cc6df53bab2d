#!/bin/bash
# SPDX-License-Identifier: MIT
# The sources built unpatched by every recipe in recipes.sh, as that
# distribution builds a CMake project: configured and built with no warning,
# tested by the packager's own test command, installed. Among the tests it
# runs, the programs must load the C library alone and cost at most 1.02
# times plain C built the same way, and the cost check must pass its own
# test: these must have passed, not been skipped. Every case must have run
# under valgrind, and no test may skip but those the recipe leaves out and
# the cases that leave valgrind no room.
# With NAME... only those recipes.
. "$(dirname "$0")/lib.sh"
. "$root/.ci/recipes.sh"
[ $# -gt 0 ] && recipes=("$@")

# usage: wrap_compiler COMPILER DIR  (prints the wrapper's path)
# Debian's COMPILER with a distribution's built-in defaults round the flags.
wrap_compiler() {
    local wrapper=$2/$1
    cat > "$wrapper" << WRAPPER
#!/bin/sh
case " \$* " in *" -c "*) link= ;; *) link="$link_defaults" ;; esac
exec $1 $defaults "\$@" $defaults_after \$link
WRAPPER
    chmod +x "$wrapper"
    echo "$wrapper"
}

# usage: write_compile_rules FILE  (Gentoo's, with CPPFLAGS written in)
write_compile_rules() {
    local language
    for language in C CXX; do
        echo "set(CMAKE_${language}_COMPILE_OBJECT \"<CMAKE_${language}_COMPILER> <DEFINES> <INCLUDES> $cppflags <FLAGS> -o <OBJECT> -c <SOURCE>\" CACHE STRING \"\" FORCE)"
    done > "$1"
}

# usage: build_by_recipe NAME
build_by_recipe() {
    name=$1
    recipe "$name"
    step "Recipe $name ($source)"
    # The logs and the wrappers, which the build refers to, stay beside it.
    local build=$root/build-packagers/$name work=$root/build-packagers/$name.work
    rm -rf "$build" "$work"
    mkdir -p "$work"
    if [ -n "$requires" ] && ! $cxx "$requires" -O2 -Werror -x c++ -c -o /dev/null - <<< 'int main() { return 0; }' 2>/dev/null; then
        echo "skipped: $cxx $($cxx -dumpversion) does not take $requires without a warning"
        return 0
    fi
    if [ -n "$defaults$defaults_after$link_defaults" ]; then
        cc=$(wrap_compiler "$cc" "$work") cxx=$(wrap_compiler "$cxx" "$work")
    fi
    if [ $compile_rule = yes ]; then
        write_compile_rules "$work/gentoo_rules.cmake"
        arguments+=("-DCMAKE_USER_MAKE_RULES_OVERRIDE=$work/gentoo_rules.cmake")
    fi
    local environment=(CXX="$cxx" CFLAGS="$cflags" CXXFLAGS="$cxxflags" CPPFLAGS="$cppflags" LDFLAGS="$ldflags")
    if [ -n "$cc" ]; then environment+=(CC="$cc"); else environment=(-u CC "${environment[@]}"); fi
    printf '%q ' "${environment[@]}"; echo
    echo "cmake ${arguments[*]}"
    if ! { env "${environment[@]}" cmake -S . -B "$build" "${arguments[@]}" &&
            cmake --build "$build" -j "$jobs" -v; } > "$work/build.log" 2>&1; then
        tail -60 "$work/build.log"; echo "the $name build failed"; return 1
    fi
    warnings_as_expected "$work/build.log" "$name" "${left_out[@]}"
    [ -z "$cppflags" ] || once_on_every_compile_line "${cppflags%% *}" "$build/compile_commands.json"

    echo "$tests"
    eval "$tests" > "$work/test.log" 2>&1 || { tail -80 "$work/test.log"; echo "the $name tests failed"; return 1; }
    grep -E 'tests passed|Total Test time' "$work/test.log" || { echo "no ctest summary in $work/test.log"; return 1; }
    passed e2e.programs_load_only_the_c_library "$work/test.log" "$name"
    passed cost.instructions_per_run "$work/test.log" "$name"
    passed cost.harness_judges_costs_and_runs "$work/test.log" "$name"
    all_cases_ran "$work/test.log" valgrind "$name"
    local label left_out_tests=()
    for label in "${left_out[@]}"; do left_out_tests+=("$label[.]left_out"); done
    only_expected_skips "$work/test.log" "$(any_of "$(cases_with no_valgrind valgrind)" "${left_out_tests[@]}")"

    DESTDIR=$work/installed cmake --install "$build" > /dev/null
    bash tests/c_library_only.sh "$work/installed$bindir"/matice{3,4,5,6}
    echo "installed in $bindir, loading the C library alone"
}

two_at_a_time recipe "$root/build-packagers" build_by_recipe "${recipes[@]}"
