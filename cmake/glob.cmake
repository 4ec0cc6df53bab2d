# SPDX-License-Identifier: MIT
# usage: glob_escaped(RESULT PATH)
# PATH as a pattern of file(GLOB) that matches PATH itself: file(GLOB) reads
# [, ], * and ? as wildcards wherever they stand, so in a directory such as
# "br[1]" it would find nothing. Each stands in a set of its own.
function(glob_escaped result path)
  string(REGEX REPLACE "([][*?])" "[\\1]" escaped "${path}")
  set(${result} "${escaped}" PARENT_SCOPE)
endfunction()
