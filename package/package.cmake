# SPDX-License-Identifier: MIT
# The Debian package, made by cpack -G DEB from what package/install.cmake
# installs; its description lists the programs in ${installed_programs}, in
# order of size.
set(shipped ${installed_programs})
list(SORT shipped COMPARE NATURAL)
set(program_lines "")
foreach(program IN LISTS shipped)
  get_target_property(size ${program} MATICE_SIZE)
  string(APPEND program_lines "\n ${program}: ${size} x ${size}")
endforeach()

# The time stamps in the package: SOURCE_DATE_EPOCH when the one packaging
# gives it (package/epoch.cmake), otherwise the date of the latest entry of
# package/changelog, so that the same sources always give the same package.
file(STRINGS ${PROJECT_SOURCE_DIR}/package/changelog changelog_trailer REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- .*>  " "" changelog_date "${changelog_trailer}")
execute_process(COMMAND date -u -d "${changelog_date}" +%s OUTPUT_VARIABLE changelog_epoch
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(CPACK_PACKAGE_NAME matice)
set(CPACK_PACKAGE_VENDOR "matice developers")
set(CPACK_PACKAGE_CONTACT "matice developers <matice@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Gaussian forward elimination of a square matrix")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The programs, each for one size of matrix:${program_lines}
Each reads its matrix from gaus.txt, reduces it column by column to
upper-triangular form with ones on the diagonal, shows every step on
standard output and leaves the last matrix shown in gaused.txt.")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The programs and the examples, with the documents as a Debian package has them.
set(CPACK_INSTALL_CMAKE_PROJECTS "")
foreach(component programs examples deb)
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS ${PROJECT_BINARY_DIR} ${PROJECT_NAME} ${component} /)
endforeach()
set(CPACK_STRIP_FILES ON)
set(CPACK_MATICE_EPOCH ${changelog_epoch})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/package/epoch.cmake)
# Rebuilt with dpkg-deb, so the same sources give the same bytes.
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/package/rebuild.cmake)
include(CPack)
