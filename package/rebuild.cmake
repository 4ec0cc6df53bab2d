# SPDX-License-Identifier: MIT
# Run by cpack after it has made the package: rebuilds it with dpkg-deb, as
# Debian builds packages, so that the same sources give the same bytes
# wherever, whenever and by whomever it is built. The files are kept; what
# changes is what CPack takes from the machine: permissions follow the
# umask, Installed-Size counts directories at their size on disk and links
# at their targets' size, and the archive members come in the order found.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/glob.cmake)

# usage: refuse_empty(PACKAGE)
# CPack finds what to package with a pattern made from the build directory's
# path, which reads a [...] there as a set of characters: from such a
# directory it makes a package with no files and says it made it. Such a
# package is removed, and the build stops saying why.
function(refuse_empty package)
  file(REMOVE ${package})
  get_filename_component(name ${package} NAME)
  set(reason "")
  if(CPACK_PACKAGE_DIRECTORY MATCHES "[][]")
    set(reason " CPack finds no files to package in a build directory whose path holds '[' and ']', as ${CPACK_PACKAGE_DIRECTORY} does: package into another, as in cpack -G DEB -B /tmp/matice-package.")
  endif()
  message(FATAL_ERROR "cpack made ${name} with no files in it, and it is removed.${reason}")
endfunction()
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  set(tree ${package}.tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb --raw-extract ${package} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  # Installed-Size as dpkg-gencontrol counts it, in KiB: each regular file
  # and link by its size rounded up, each directory as 1.
  set(kib 1)
  set(packaged 0)
  glob_escaped(tree_pattern ${tree})
  file(GLOB_RECURSE entries LIST_DIRECTORIES true ${tree_pattern}/*)
  foreach(entry IN LISTS entries)
    string(FIND "${entry}" "${tree}/DEBIAN" in_control)
    if(in_control EQUAL 0)
      continue()
    endif()
    math(EXPR packaged "${packaged} + 1")
    if(IS_SYMLINK ${entry})
      file(READ_SYMLINK ${entry} target)
      string(LENGTH "${target}" bytes)
    elseif(IS_DIRECTORY ${entry})
      set(bytes 1024)
    else()
      file(SIZE ${entry} bytes)
    endif()
    math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
  endforeach()
  if(packaged EQUAL 0)
    refuse_empty(${package})
  endif()
  file(READ ${tree}/DEBIAN/control control)
  string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${kib}\n" control "${control}")
  file(WRITE ${tree}/DEBIAN/control "${control}")

  # Directories and programs 0755, every other file 0644; every time stamp,
  # the top directory's and the control file's included, SOURCE_DATE_EPOCH.
  execute_process(COMMAND chmod -R u=rwX,go=rX ${tree} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND find ${tree} -exec touch -h -d @$ENV{SOURCE_DATE_EPOCH} {} +
                  COMMAND_ERROR_IS_FATAL ANY)

  # Owners root, members sorted, the archive's time SOURCE_DATE_EPOCH; gzip,
  # whose output does not depend on the number of processors.
  file(REMOVE ${package})
  execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip -z9 --build ${tree} ${package}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
