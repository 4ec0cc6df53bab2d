# SPDX-License-Identifier: MIT
# usage: refuse_unbuildable_paths(TESTING)  (TESTING: OFF where no test build is asked for)
# Refuses a source or build directory whose path holds a character that the
# tools cannot build in, naming it: there CMake's check of the compiler or
# its lists (";", '"', ":"), make's or Ninja's rules (":", "|") and its
# dependency scan or its patterns (an unpaired "[" or "]") fail; and where
# tests are built, GoogleTest's listing of the unit tests ("#", "<", ">").
# A "[" and a "]" paired, as in "build[1]", are taken. It runs before
# project(), so that a refusal comes before any probe.
function(refuse_unbuildable_paths testing)
  set(always "':', '|', ';', '\"' or an unpaired '[' or ']'")
  set(tested "'#', '<' or '>'")
  foreach(kind source build)
    if(kind STREQUAL "source")
      set(path "${CMAKE_SOURCE_DIR}")
    else()
      set(path "${CMAKE_BINARY_DIR}")
    endif()
    string(REGEX REPLACE "\\[[^][]*\\]" "" unpaired "${path}")
    if(path MATCHES "[:|;\"]")
      set(found "'${CMAKE_MATCH_0}'")
    elseif(unpaired MATCHES "[][]")
      set(found "an unpaired '${CMAKE_MATCH_0}'")
    elseif(NOT testing STREQUAL "OFF" AND path MATCHES "[#<>]")
      set(found "'${CMAKE_MATCH_0}', where the tests are built")
    else()
      continue()
    endif()
    message(FATAL_ERROR "The ${kind} directory's path '${path}' holds ${found}: CMake, make, Ninja or GoogleTest's \
listing of the tests cannot build where a path holds ${always}, nor build the tests where it holds ${tested}. \
Configure in a directory whose path holds none of them (or, for ${tested}, with -DBUILD_TESTING=OFF).")
  endforeach()
endfunction()
