#!/bin/bash
# SPDX-License-Identifier: MIT
# Fails when a program needs any shared library but the C library (libc.so.6
# and, where the C library keeps a symbol there, as arm64's stack protector
# guard, its dynamic loader), or carries any piece of the C++ runtime: an
# import from libstdc++ or libgcc_s, the exception machinery, the unwinder,
# operator new and delete or libstdc++'s own functions linked in, or
# exception tables (which stay in a stripped program). The program's own
# template code is not the runtime: an unoptimised build keeps members of
# std::unique_ptr, std::forward and the like as weak functions of its own.
#
# usage: c_library_only.sh PROGRAM...
runtime_names='^(_Unwind_|__cxa_|__gxx_|__gcc_personality|_Zn[wa]|_Zd[la]|_ZSt9terminate|_ZSt10unexpected|_ZSt[0-9]+__throw_|_ZN10__cxxabiv1|_ZT[ISV]St|_ZT[ISV]N10__cxxabiv1)'
status=0
report() {
    echo "${program##*/} $1:" $(sed -n 1,5p <<< "$2")
    status=1
}
for program in "$@"; do
    [ -f "$program" ] || { report "is not there" "$program"; continue; }
    loader=$(readelf -lW "$program" | sed -n 's/.*Requesting program interpreter: \(.*\)\]/\1/p')
    others=$(readelf -dW "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | grep -vFx -e libc.so.6 -e "${loader##*/}")
    [ -n "$others" ] && report "needs more than the C library" "$others"
    imports=$(readelf -W --dyn-syms "$program" | awk '$7 == "UND" { print $8 }' | grep -E '@(GLIBCXX|CXXABI|GCC)_')
    [ -n "$imports" ] && report "imports from the C++ runtime" "$imports"
    linked=$(readelf -sW "$program" | awk '$7 != "UND" { print $8 }' | grep -E "$runtime_names")
    [ -n "$linked" ] && report "has the C++ runtime linked in" "$linked"
    [[ $(readelf -SW "$program") == *.gcc_except_table* ]] && report "has exception tables" .gcc_except_table
done
exit $status
