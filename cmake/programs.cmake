# SPDX-License-Identifier: MIT
# How a program is made from the one source: add_matice(NAME SIZE BOUND),
# and add_matice_functions(NAME SIZE BOUND) for the functions without main
# that the unit tests, the fuzz target and the benchmarks call.

# The project's probes of the compiler keep quiet: where "no" is an answer
# that matters, the code that asked says what it does about it, and CMake's
# own "Performing Test ... - Failed" would read as a failure.
set(CMAKE_REQUIRED_QUIET ON)
include(${CMAKE_CURRENT_LIST_DIR}/binary64.cmake)

# Whether the flags of this build type optimise: fortification and the
# cost bound only mean something in a build that does.
include(CheckCXXSourceCompiles)
set(CMAKE_TRY_COMPILE_CONFIGURATION ${CMAKE_BUILD_TYPE})
check_cxx_source_compiles("#ifndef __OPTIMIZE__\n#error not optimised\n#endif\nint main() { return 0; }" MATICE_OPTIMISED)
unset(CMAKE_TRY_COMPILE_CONFIGURATION)

include(${CMAKE_CURRENT_LIST_DIR}/hardening.cmake)

set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

# Options every piece of the program and its tests is compiled with.
function(matice_options target)
  target_compile_features(${target} PRIVATE cxx_std_17)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  # No fused multiply-add and no wider intermediates, so every processor and
  # compiler prints the same digits.
  target_compile_options(${target} PRIVATE -ffp-contract=off ${binary64_flags} -Wall -Wextra -Wpedantic
                                           ${hardening_options})
  # The build's own paths mapped out of the debug information, so that a
  # build with -g gives the same bytes from any directory. (GCC tries the
  # last map given first: the build directory may lie in the source.)
  target_compile_options(${target} PRIVATE -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                                           -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
  target_compile_definitions(${target} PRIVATE ${hardening_definitions})
  target_link_options(${target} PRIVATE ${hardening_link_options})
  if(MATICE_SANITIZE)
    target_compile_options(${target} PRIVATE ${sanitizers})
    target_link_options(${target} PRIVATE ${sanitizers})
  endif()
endfunction()

# The program's own code: no exceptions, so nothing of the C++ runtime is
# needed and the programs load the C library alone.
function(matice_code_options target)
  matice_options(${target})
  target_compile_options(${target} PRIVATE -fno-exceptions)
endfunction()

function(add_matice name velikost max_velikost)
  add_executable(${name} ${PROJECT_SOURCE_DIR}/src/matice.cpp)
  target_compile_definitions(${name} PRIVATE VELIKOST_MATICE=${velikost} MAX_VELIKOST=${max_velikost})
  # What the package's description and the tests read of each program.
  set_target_properties(${name} PROPERTIES MATICE_SIZE ${velikost} MATICE_BOUND ${max_velikost})
  matice_code_options(${name})
  # A block above the largest object of a 32-bit target GCC sees can never
  # be allocated there, and says so; the program refuses it at run time.
  math(EXPR block_bytes "${velikost} * ${velikost} * 8")
  if(block_bytes GREATER 2147483647)
    target_compile_options(${name} PRIVATE
                           $<$<CXX_COMPILER_ID:GNU>:-Wno-alloc-size-larger-than -Wno-aggressive-loop-optimizations>)
  endif()
  # The C++ driver links libstdc++ and libgcc_s; the programs use neither.
  target_link_options(${name} PRIVATE -Wl,--as-needed)
endfunction()

function(add_matice_functions name velikost max_velikost)
  add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/src/matice.cpp)
  target_compile_definitions(${name} PUBLIC VELIKOST_MATICE=${velikost} MAX_VELIKOST=${max_velikost} MATICE_BEZ_MAIN)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  matice_code_options(${name})
endfunction()

# usage: write_program_list(FILE PROGRAMS...)
# FILE gets a line "NAME SIZE BOUND" for each program: the list the tests
# read of what is shipped.
function(write_program_list file)
  set(lines "")
  foreach(program IN LISTS ARGN)
    get_target_property(size ${program} MATICE_SIZE)
    get_target_property(bound ${program} MATICE_BOUND)
    string(APPEND lines "${program} ${size} ${bound}\n")
  endforeach()
  file(WRITE ${file} "${lines}")
endfunction()

# usage: add_matice_pairs(RESULT PAIRS...)  with each pair SIZE:BOUND
# Adds maticeSIZE for each pair, as check_extra_pairs has taken it
# (cmake/extra.cmake). Sets RESULT to their names.
function(add_matice_pairs result)
  set(programs "")
  foreach(pair IN LISTS ARGN)
    string(REPLACE ":" ";" size_and_bound "${pair}")
    list(GET size_and_bound 0 size)
    add_matice(matice${size} ${size_and_bound})
    list(APPEND programs matice${size})
  endforeach()
  set(${result} ${programs} PARENT_SCOPE)
endfunction()
