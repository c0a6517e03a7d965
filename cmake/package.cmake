# The Debian package, made by CPack: `cpack -G DEB` in the build directory,
# after the build.  It holds what install.cmake
# installs, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME toolkit)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The toolkit developers")
set(CPACK_PACKAGE_CONTACT "toolkit maintainers <maintainers@toolkit-dos.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Mayan calendar converter and thirteen PC utilities, with a print spooler")
# One line of at most 80 characters each; CPack indents them for the
# control file.
set(CPACK_PACKAGE_DESCRIPTION "\
Fourteen programs that once ran under DOS on an IBM PC, running on Linux:
quenvar, a full-screen Mayan calendar converter that plays itself as a
demonstration, and thirteen small utilities (dates and day numbers, date and
time text, file search by attributes, file stamps, paths, drives and disks,
the print spooler and its queue, settings kept inside a program's own
executable, line counting).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the programs use (libc, libstdc++, ncurses), as
# dpkg-shlibdeps (package dpkg-dev) finds them; without it, named here.
find_program(DPKG_SHLIBDEPS_PROGRAM dpkg-shlibdeps)
if(DPKG_SHLIBDEPS_PROGRAM)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6, libncursesw6, libtinfo6")
endif()
# The debugging information stays out of the package; the programs find
# their settings blocks by content, not by place in the file, and the
# package tests run the installed selfsave to prove it.
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build[^/]*/;/\\\\.git/")
# CPack packages what is built and builds nothing itself (build first):
# the package test runs it beside the other tests, which must not see the
# programs relinked under them.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
include(CPack)

# The tool that draws the README's pictures of the converter.
# It needs zlib (zlib1g-dev); without it the rest builds as before.
find_package(ZLIB QUIET)
if(NOT ZLIB_FOUND)
  message(STATUS "screenshot: zlib not found, the pictures tool is not built")
elseif(TARGET quenvar_app AND EXISTS ${CMAKE_SOURCE_DIR}/tools/screenshot/CMakeLists.txt)
  add_subdirectory(${CMAKE_SOURCE_DIR}/tools/screenshot ${CMAKE_BINARY_DIR}/tools/screenshot)
endif()

# The tests of the installation and of the package, after the tool whose
# pictures they draw.
if(BUILD_TESTING AND EXISTS ${CMAKE_SOURCE_DIR}/tests/release/CMakeLists.txt)
  add_subdirectory(${CMAKE_SOURCE_DIR}/tests/release ${CMAKE_BINARY_DIR}/tests/release)
endif()
