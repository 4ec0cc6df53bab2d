# SPDX-License-Identifier: MIT
# Where matice_hardening is on (MATICE_HARDENING, or when that is empty, no
# flags given: a packager's flags decide for themselves), the programs are hardened as
# distributions build: position-independent executables, the stack
# protector and stack clash protection, control-flow protection where the
# target has it, fortified C library calls in an optimised build, read-only
# relocations and immediate binding. Even then each is added only where the
# compile or link flags given (CMAKE_CXX_FLAGS and CMAKE_EXE_LINKER_FLAGS,
# which CXXFLAGS and LDFLAGS fill, and those of the build type) say nothing
# about it, and only where the compiler takes it for this target.
# Sets hardening_options, hardening_definitions and hardening_link_options;
# harden_language(LANG) gives a language enabled later its -pie.
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)
include(CheckPIESupported)
set(hardening_options "")
set(hardening_definitions "")
set(hardening_link_options "")

function(harden_language language)
  if(matice_hardening)
    check_pie_supported(LANGUAGES ${language})
  endif()
endfunction()

if(NOT matice_hardening AND hardening_asked STREQUAL "")
  message(STATUS "matice: no hardening of the project's own: the flags given decide")
  return()
elseif(NOT matice_hardening)
  message(STATUS "matice: no hardening of the project's own: MATICE_HARDENING=${MATICE_HARDENING}")
  return()
endif()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
harden_language(CXX)

string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
set(given_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}}")
set(given_link_flags "${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${build_type}}")

# usage: harden_with(FLAG_GIVEN_REGEX RESULT FLAG [FALLBACK_FLAG])
# Adds the first FLAG the compiler takes without a word, unless the given
# flags match. (Without -Werror, clang takes a flag that does nothing for
# the target with only a warning.)
function(harden_with given result)
  if(given_flags MATCHES "${given}")
    return()
  endif()
  foreach(flag IN LISTS ARGN)
    string(MAKE_C_IDENTIFIER "MATICE_TAKES${flag}" takes)
    set(CMAKE_REQUIRED_FLAGS "${flag} -Werror")
    check_cxx_source_compiles("int main() { return 0; }" ${takes})
    if(${takes})
      set(${result} ${${result}} ${flag} PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()
harden_with("stack-protector" hardening_options -fstack-protector-strong)
harden_with("stack-clash-protection" hardening_options -fstack-clash-protection)
# x86 has -fcf-protection, arm64 -mbranch-protection; others neither.
harden_with("cf-protection|branch-protection" hardening_options -fcf-protection -mbranch-protection=standard)

# Fortification needs optimisation. Some compilers define _FORTIFY_SOURCE
# themselves when optimising; defining it again would warn.
set(CMAKE_REQUIRED_FLAGS -O2)
check_cxx_source_compiles("#ifdef _FORTIFY_SOURCE\n#error given\n#endif\nint main() { return 0; }" MATICE_FORTIFY_NOT_GIVEN)
unset(CMAKE_REQUIRED_FLAGS)
if(MATICE_OPTIMISED AND MATICE_FORTIFY_NOT_GIVEN AND NOT given_flags MATCHES "_FORTIFY_SOURCE")
  set(hardening_definitions _FORTIFY_SOURCE=2)
endif()

if(NOT given_link_flags MATCHES "relro")
  list(APPEND hardening_link_options -Wl,-z,relro)
endif()
if(NOT given_link_flags MATCHES "z,now|z now|znow|lazy")
  check_linker_flag(CXX -Wl,-z,now MATICE_LINKER_BINDS_NOW)
  if(MATICE_LINKER_BINDS_NOW)
    list(APPEND hardening_link_options -Wl,-z,now)
  endif()
endif()
