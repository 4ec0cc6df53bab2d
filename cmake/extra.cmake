# SPDX-License-Identifier: MIT
# check_extra_pairs(PAIRS...): refuses, naming the pair and why, every
# MATICE_EXTRA pair SIZE:BOUND whose program could not be built as named
# or could never run. It runs before project(), so that a refusal comes
# before any probe of the compiler and CMake points at no log of one.
# It reads deliverable_pairs and test_only_sizes.

# The largest n whose n * n entries an int index (at most 2^31 - 1) addresses.
set(largest_size 46340)
# The size is compared with the bound as an int.
set(largest_bound 2147483647)

# usage: english_list(RESULT ITEMS...)  (a, b and c)
function(english_list result)
  set(items ${ARGN})
  list(POP_BACK items last)
  list(JOIN items ", " text)
  if(text)
    string(APPEND text " and ")
  endif()
  set(${result} "${text}${last}" PARENT_SCOPE)
endfunction()

# usage: refuse_extra(PAIR WHY)
# WHY is one argument: as a list its semicolons would be lost.
function(refuse_extra pair why)
  message(FATAL_ERROR "MATICE_EXTRA: '${pair}' ${why}. Configure again with other pairs "
                      "(-DMATICE_EXTRA=\"7:9;12:12\"), or with -DMATICE_EXTRA= for none.")
endfunction()

# usage: pair_refusal(SIZE BOUND RESULT)
# RESULT: why the plain decimal pair SIZE:BOUND is refused, after "PAIR ",
# or empty where it is taken. It reads taken and test_only.
function(pair_refusal size bound result)
  set(name matice${size})
  string(LENGTH "${size}" size_digits)
  string(LENGTH "${bound}" bound_digits)
  set(why "")
  # The lengths first: CMake's own numbers may not hold those of the pair.
  if(size_digits GREATER 5 OR size GREATER largest_size)
    string(CONCAT why "is too large: the entries are indexed with an int, which cannot address ${size} x ${size} "
                      "of them; the largest size that fits is ${largest_size}")
  elseif(bound_digits GREATER 10 OR bound GREATER largest_bound)
    set(why "has a BOUND above ${largest_bound}, the largest int, with which the program compares its size")
  elseif(size LESS 1 OR size GREATER bound)
    string(CONCAT why "would build ${name}, which could never run: its size ${size} lies outside 1 to its bound "
                      "${bound}, so every run would refuse it; give a SIZE of at least 1 and a BOUND of at least SIZE")
  elseif(size IN_LIST taken)
    list(SORT taken COMPARE NATURAL)
    english_list(taken_text ${taken})
    set(why "would build ${name}, which this build already has; name each size once and leave out ${taken_text}")
  elseif(size IN_LIST test_only)
    english_list(test_only_text ${test_only_sizes})
    string(CONCAT why "would build ${name}, which is also a test-only variant (sizes ${test_only_text}); choose "
                      "another size, or configure with -DBUILD_TESTING=OFF")
  endif()
  set(${result} "${why}" PARENT_SCOPE)
endfunction()

function(check_extra_pairs)
  set(taken "")
  foreach(pair IN LISTS deliverable_pairs)
    string(REGEX REPLACE ":.*" "" size "${pair}")
    list(APPEND taken ${size})
  endforeach()
  # The test-only sizes are free only where the tests are surely not built:
  # before project() it cannot yet be known whether GoogleTest is at hand.
  set(test_only "")
  if(NOT DEFINED BUILD_TESTING OR BUILD_TESTING)
    set(test_only ${test_only_sizes})
  endif()
  foreach(pair IN LISTS ARGN)
    if(NOT pair MATCHES "^([0-9]+):([0-9]+)$")
      refuse_extra("${pair}" "is not SIZE:BOUND, two whole numbers such as 7:9")
    endif()
    # The same numbers without their leading zeros (0 stays 0).
    set(bound_as_written "${CMAKE_MATCH_2}")
    string(REGEX MATCH "[1-9][0-9]*$|0$" size "${CMAKE_MATCH_1}")
    string(REGEX MATCH "[1-9][0-9]*$|0$" bound "${bound_as_written}")
    pair_refusal(${size} ${bound} why)
    # The name would keep the digits as written, and the compiler reads 010
    # as octal 8.
    if(NOT pair STREQUAL "${size}:${bound}")
      set(octal "has a leading zero, which the compiler would take for an octal number")
      if(why)
        refuse_extra("${pair}" "${octal}, and ${size}:${bound}, the same pair in plain decimal, ${why}")
      endif()
      refuse_extra("${pair}" "${octal}: write the pair in plain decimal, as ${size}:${bound}")
    endif()
    if(why)
      refuse_extra("${pair}" "${why}")
    endif()
    list(APPEND taken ${size})
  endforeach()
endfunction()
