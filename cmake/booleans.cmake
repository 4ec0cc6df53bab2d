# SPDX-License-Identifier: MIT
# usage: boolean_value(NAME RESULT WHAT_TO_GIVE)
# RESULT is ON or OFF as if(NAME) reads the variable NAME where its value is
# one of CMake's boolean words (ON, YES, TRUE, Y, OFF, NO, FALSE, N or
# IGNORE in any case; NOTFOUND, or ending in -NOTFOUND, in capitals only, as
# if() reads them) or a number, and empty where it is empty. Any other value
# (a slip such as "of", "0N" or "notfound") if() takes as true, so it is
# refused, saying WHAT_TO_GIVE.
# It runs before project(), so that a refusal comes before any probe.
function(boolean_value name result what_to_give)
  string(TOUPPER "${${name}}" value)
  set(words "ON|YES|TRUE|Y|OFF|NO|FALSE|N|IGNORE")
  set(number "[+-]?(0X[0-9A-F]+|([0-9]+[.]?[0-9]*|[.][0-9]+)(E[+-]?[0-9]+)?)")
  if(value STREQUAL "")
    set(${result} "" PARENT_SCOPE)
  elseif(NOT value MATCHES "^(${words}|${number})$" AND NOT "${${name}}" MATCHES "^(.*-)?NOTFOUND$")
    message(FATAL_ERROR "${name} is '${${name}}': give ${what_to_give}.")
  elseif(${name})
    set(${result} ON PARENT_SCOPE)
  else()
    set(${result} OFF PARENT_SCOPE)
  endif()
endfunction()
