# SPDX-License-Identifier: MIT
# Every operation must be rounded to binary64. The x87 unit of 32-bit x86
# keeps wider intermediates, so where the target would use it, whatever the
# host or processor name says, the arithmetic is moved to SSE2.
# Sets binary64_flags: what the programs must be compiled with for that.
include(CheckCXXSourceCompiles)
set(rounds_every_operation "#include <cfloat>\n#if FLT_EVAL_METHOD != 0\n#error wider intermediates\n#endif\nint main() { return 0; }")
check_cxx_source_compiles("${rounds_every_operation}" MATICE_DOUBLE_ARITHMETIC)
set(binary64_flags "")
if(NOT MATICE_DOUBLE_ARITHMETIC)
  set(CMAKE_REQUIRED_FLAGS "-msse2 -mfpmath=sse")
  check_cxx_source_compiles("${rounds_every_operation}" MATICE_DOUBLE_ARITHMETIC_WITH_SSE2)
  unset(CMAKE_REQUIRED_FLAGS)
  if(NOT MATICE_DOUBLE_ARITHMETIC_WITH_SSE2)
    message(FATAL_ERROR "matice: the compiler keeps double intermediates wider than binary64 and -msse2 -mfpmath=sse does not help")
  endif()
  set(binary64_flags -msse2 -mfpmath=sse)
  message(STATUS "matice: x87 target, double arithmetic moved to SSE2 (-msse2 -mfpmath=sse)")
endif()
