# SPDX-License-Identifier: MIT
# Installation. What any distribution expects from upstream, in a plain
# cmake --install: the programs in ${installed_programs}, the manual page
# under every program's name, the README, the license and the examples.
# What only a Debian binary package carries (the machine-readable copyright
# file, the changelog in Debian's form, the documents gzipped as Debian's
# policy asks) is the component "deb", which only package/package.cmake
# installs. Every directory may be relative to the prefix or absolute.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# usage: install_directories(COMPONENT DIRECTORY... [EXCLUDE_FROM_ALL])
# Makes each DIRECTORY of the install that is missing, and every missing
# directory above it, 0755 whatever the umask, as install(1) makes them:
# CMake makes the directories its rules install into by the umask.
function(install_directories component)
  set(directories "")
  set(options "")
  foreach(argument IN LISTS ARGN)
    if(argument STREQUAL EXCLUDE_FROM_ALL)
      set(options EXCLUDE_FROM_ALL)
    else()
      list(APPEND directories "${argument}")
    endif()
  endforeach()
  install(CODE "foreach(directory IN ITEMS ${directories})
    cmake_path(ABSOLUTE_PATH directory BASE_DIRECTORY \"\${CMAKE_INSTALL_PREFIX}\" NORMALIZE)
    set(path \"\$ENV{DESTDIR}\${directory}\")
    set(missing \"\")
    while(NOT EXISTS \"\${path}\")
      list(PREPEND missing \"\${path}\")
      cmake_path(GET path PARENT_PATH path)
    endwhile()
    foreach(path IN LISTS missing)
      file(MAKE_DIRECTORY \"\${path}\")
      file(CHMOD \"\${path}\" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
           WORLD_READ WORLD_EXECUTE)
    endforeach()
  endforeach()" COMPONENT ${component} ${options})
endfunction()
install_directories(programs ${CMAKE_INSTALL_BINDIR})
install_directories(examples ${CMAKE_INSTALL_DOCDIR}/examples)
install_directories(docs ${CMAKE_INSTALL_MANDIR}/man1 ${CMAKE_INSTALL_DOCDIR})
install_directories(deb ${CMAKE_INSTALL_MANDIR}/man1 ${CMAKE_INSTALL_DOCDIR} EXCLUDE_FROM_ALL)

install(TARGETS ${installed_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
# A stripped install (--strip, or the package) also drops the sections that
# Debian's policy strips: the compilers' .comment and the bare .note.
foreach(program IN LISTS installed_programs)
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    set(bindir \"${CMAKE_INSTALL_BINDIR}\")
    cmake_path(ABSOLUTE_PATH bindir BASE_DIRECTORY \"\${CMAKE_INSTALL_PREFIX}\")
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                    \"\$ENV{DESTDIR}\${bindir}/${program}\" COMMAND_ERROR_IS_FATAL ANY)
  endif()" COMPONENT programs)
endforeach()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples COMPONENT examples
        PATTERN gaused.txt EXCLUDE)

# usage: install_manual(SUFFIX COMPONENT [EXCLUDE_FROM_ALL])
# The manual page as man/matice.1${SUFFIX} in the build directory, and a
# symbolic link to it under every program's name.
function(install_manual suffix component)
  set(pages ${PROJECT_BINARY_DIR}/man/matice.1${suffix})
  foreach(program IN LISTS installed_programs)
    file(CREATE_LINK matice.1${suffix} ${PROJECT_BINARY_DIR}/man/${program}.1${suffix} SYMBOLIC)
    list(APPEND pages ${PROJECT_BINARY_DIR}/man/${program}.1${suffix})
  endforeach()
  install(FILES ${pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${component} ${ARGN})
endfunction()

# usage: gzipped(SOURCE OUTPUT), made when configuring, as Debian makes them.
function(gzipped source output)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  execute_process(COMMAND gzip -9n -c ${source} OUTPUT_FILE ${output} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/man)
configure_file(${PROJECT_SOURCE_DIR}/man/matice.1 ${PROJECT_BINARY_DIR}/man/matice.1 COPYONLY)
install_manual("" docs)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT docs)

gzipped(${PROJECT_SOURCE_DIR}/man/matice.1 ${PROJECT_BINARY_DIR}/man/matice.1.gz)
install_manual(.gz deb EXCLUDE_FROM_ALL)
gzipped(${PROJECT_SOURCE_DIR}/package/changelog ${PROJECT_BINARY_DIR}/changelog.gz)
gzipped(${PROJECT_SOURCE_DIR}/README.md ${PROJECT_BINARY_DIR}/README.md.gz)
# The copyright file: its header, then the terms of LICENSE, indented.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(REGEX REPLACE "^.*Copyright[^\n]*\n\n" "" terms "${license}")
string(STRIP "${terms}" terms)
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms "${terms}")
configure_file(${PROJECT_SOURCE_DIR}/package/copyright.in ${PROJECT_BINARY_DIR}/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/README.md.gz ${PROJECT_BINARY_DIR}/copyright ${PROJECT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT deb EXCLUDE_FROM_ALL)
