# SPDX-License-Identifier: MIT
# Tests that start from the environment tests/environment.list builds, not
# from the caller's: every command runs under tests/clean_start.sh, and a
# test's own variables are given to it, never through CTest's ENVIRONMENT,
# which would reach the test only mixed with the caller's.
get_filename_component(matice_tests_dir ${CMAKE_CURRENT_LIST_DIR}/../tests ABSOLUTE)
set(matice_clean_start bash -p ${matice_tests_dir}/clean_start.sh)
# A sanitizer build's own options, which every test of it starts with: any
# finding fatal, leaks among them.
if(MATICE_SANITIZE)
  list(APPEND matice_clean_start ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
       UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1)
endif()

# usage: clean_test(NAME [VARIABLE=VALUE...] COMMAND COMMAND [ARGUMENT...])
function(clean_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "COMMAND")
  add_test(NAME ${name} COMMAND ${matice_clean_start} ${arg_UNPARSED_ARGUMENTS} -- ${arg_COMMAND})
endfunction()

# usage: clean_unit_tests(TARGET [OPTION...])  (the options of gtest_discover_tests)
# GoogleTest's tests of TARGET, listed at build time and run, each from that
# environment, so that no GTEST_FILTER, GTEST_REPEAT or the like of the
# caller's changes what is registered or what a run reports. The launcher
# stands where GoogleTest's module puts a test launcher, before the
# emulator of a cross build.
function(clean_unit_tests target)
  if(CMAKE_VERSION VERSION_GREATER_EQUAL 3.29)
    set_property(TARGET ${target} PROPERTY TEST_LAUNCHER ${matice_clean_start} --)
  else()
    set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR ${matice_clean_start} --
                                           ${CMAKE_CROSSCOMPILING_EMULATOR})
  endif()
  gtest_discover_tests(${target} ${ARGN})
endfunction()
