# SPDX-License-Identifier: MIT
# Read by cpack before it packages: the time stamps of the package's files
# and archives are SOURCE_DATE_EPOCH, from the environment where given, from
# package/changelog otherwise.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_MATICE_EPOCH})
endif()
