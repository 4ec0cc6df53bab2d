# SPDX-License-Identifier: MIT
# Installation: the programs in ${installed_programs}, one manual page under
# every program's name, the README, the examples and, as a Debian package
# wants them, the copyright file and the changelog. Directories get the
# usual permissions whatever the umask of the one installing.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS ${installed_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (--strip, or the package) also drops the sections that
# Debian's policy strips: the compilers' .comment and the bare .note.
foreach(program IN LISTS installed_programs)
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\" COMMAND_ERROR_IS_FATAL ANY)
  endif()")
endforeach()

function(add_gzipped target source output)
  add_custom_command(OUTPUT ${output} COMMAND gzip -9n -c ${source} > ${output} DEPENDS ${source} VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()

set(manual ${PROJECT_BINARY_DIR}/man/matice.1.gz)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/man)
add_gzipped(manual ${PROJECT_SOURCE_DIR}/man/matice.1 ${manual})
set(manual_links "")
foreach(program IN LISTS installed_programs)
  file(CREATE_LINK matice.1.gz ${PROJECT_BINARY_DIR}/man/${program}.1.gz SYMBOLIC)
  list(APPEND manual_links ${PROJECT_BINARY_DIR}/man/${program}.1.gz)
endforeach()
install(FILES ${manual} ${manual_links} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(changelog ${PROJECT_BINARY_DIR}/changelog.gz)
add_gzipped(changelog ${PROJECT_SOURCE_DIR}/package/changelog ${changelog})
set(readme ${PROJECT_BINARY_DIR}/README.md.gz)
add_gzipped(readme ${PROJECT_SOURCE_DIR}/README.md ${readme})
# The copyright file: its header, then the terms of LICENSE, indented.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(REGEX REPLACE "^.*Copyright[^\n]*\n\n" "" terms "${license}")
string(STRIP "${terms}" terms)
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms "${terms}")
configure_file(${PROJECT_SOURCE_DIR}/package/copyright.in ${PROJECT_BINARY_DIR}/copyright @ONLY)
install(FILES ${readme} ${PROJECT_BINARY_DIR}/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples PATTERN gaused.txt EXCLUDE)
