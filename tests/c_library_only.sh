#!/bin/bash
# SPDX-License-Identifier: MIT
# Fails when a program needs any shared library but the C library (libc.so.6
# and, where the C library keeps a symbol there, as arm64's stack protector
# guard, its dynamic loader), or has any piece of the C++ runtime or of
# libgcc's unwinder linked into it.
#
# usage: c_library_only.sh PROGRAM...
status=0
for program in "$@"; do
    loader=$(readelf -lW "$program" | sed -n 's/.*Requesting program interpreter: \(.*\)\]/\1/p')
    others=$(readelf -dW "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | grep -vFx -e libc.so.6 -e "${loader##*/}")
    if [ -n "$others" ]; then
        echo "${program##*/} needs more than the C library:" $others
        status=1
    fi
    runtime=$(readelf -sW "$program" | grep -E '_Unwind_|__cxa_(allocate|throw|begin|end|demangle|guard|pure)|__gxx_|_ZSt|_ZN9__gnu_cxx|_Znw|_Zdl|__gcc_personality')
    if [ -n "$runtime" ]; then
        echo "${program##*/} has C++ runtime or unwinder symbols:"
        echo "$runtime" | head -5
        status=1
    fi
done
exit $status
