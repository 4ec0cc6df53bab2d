#!/bin/bash
# SPDX-License-Identifier: MIT
# Installs what the other steps need and this machine lacks, as Debian
# packages. What is missing is found by asking the real question: a command
# that runs, or a small program that compiles, links and runs for that
# target, built the way the programs are.
reaches_the_archive=yes  # a proxy of the caller's reaches apt-get
. "$(dirname "$0")/lib.sh"
step "Installing what is missing"

missing=()
need_command() { command -v "$1" >/dev/null || missing+=("$2"); }
# dpkg-buildpackage asks for this one by name.
need_package() { [ "$(dpkg-query -W -f '${Status}' "$1" 2>/dev/null)" = "install ok installed" ] || missing+=("$1"); }
# What the programs use of the C++ headers, built the way they are.
probe_source='#include <cstdio>
#include <cstdlib>
#include <memory>
int main() { std::unique_ptr<double[], void (*)(void*)> v(static_cast<double*>(std::calloc(3, 8)), std::free); std::printf("%g\n", v[2]); }'
probe_flags=(-fno-exceptions -Wl,--as-needed -x c++ -)
# usage: need_to_build "PACKAGES" [--run RUNNER] COMPILER ARGS...  (source on stdin)
need_to_build() {
    local packages=$1 runner=()
    shift
    [ "$1" = --run ] && { read -ra runner <<< "$2"; shift 2; }
    { "$@" -o "$scratch/probe" && "${runner[@]}" "$scratch/probe"; } >/dev/null 2>&1 || read -ra missing <<< "${missing[*]} $packages"
}
install_missing() {
    [ ${#missing[@]} -eq 0 ] && return
    echo "installing: ${missing[*]}"
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
    missing=()
}

need_command cmake cmake
need_command g++ g++
need_command make make
need_command ninja ninja-build
need_command clang++ clang
need_command clang-format-19 clang-format-19
need_command clang-tidy clang-tidy
need_command cppcheck cppcheck
need_command python3 python3
need_command valgrind valgrind
need_command strace strace
need_command localedef libc-bin
need_command dpkg-shlibdeps dpkg-dev
need_command lintian lintian
need_command dh debhelper
need_package build-essential
need_command blhc blhc
need_command git git
need_command hardening-check devscripts
need_command groff groff-base
need_command man man-db
need_command setpriv util-linux
need_command unshare util-linux
need_command prlimit util-linux
need_command mount mount
need_command file file
need_command qemu-aarch64 qemu-user
need_command qemu-s390x qemu-user
install_missing
# Packages named after the compilers' versions, found now that they are here.
gcc_major=$(g++ -dumpversion | cut -d. -f1)
clang_major=$(clang++ -dumpversion | cut -d. -f1)
localedef -i cs_CZ -f UTF-8 "$scratch/cs_CZ" >/dev/null 2>&1 || missing+=(locales)
need_to_build libgtest-dev --run true g++ -x c++ - -lgtest_main -lgtest -pthread <<< '#include <gtest/gtest.h>
TEST(Probe, Links) {}'
need_to_build libbenchmark-dev --run true g++ -x c++ - -lbenchmark -pthread <<< '#include <benchmark/benchmark.h>
int main() { benchmark::Initialize(nullptr, nullptr); }'
need_to_build "libclang-rt-$clang_major-dev" --run true clang++ -fsanitize=fuzzer -x c++ - <<< '#include <cstddef>
#include <cstdint>
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }'
need_to_build g++-multilib g++ -m32 "${probe_flags[@]}" <<< "$probe_source"
for target in "${cross_targets[@]}"; do
    read -r arch triple qemu <<< "$target"
    need_to_build "binutils-$triple libc6-dev-$arch-cross libgcc-$gcc_major-dev-$arch-cross libstdc++-$gcc_major-dev-$arch-cross" \
        --run "$qemu -L /usr/$triple" clang++ --target="$triple" "${probe_flags[@]}" <<< "$probe_source"
done
# The packagers' recipes: clang's link-time optimisation (its linker
# plugin) and libc++.
need_to_build "llvm-$clang_major-linker-tools" --run true clang++ -flto -O2 "${probe_flags[@]}" <<< "$probe_source"
need_to_build "libc++-$clang_major-dev libc++abi-$clang_major-dev" --run true clang++ -stdlib=libc++ "${probe_flags[@]}" <<< "$probe_source"
install_missing
