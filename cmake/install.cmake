# Installation: the fourteen programs, the resident spooler and the manual
# pages.  `cmake --install <build> --prefix <dir>` puts the programs in
# <dir>/bin and the pages in <dir>/share/man/man1.
#
# The spooler is the file print.exe.  queuectl installs it by running
# PRINT.EXE, looked for in the current directory, along PATH and last beside
# the running program; installed in the same bin directory as queuectl it is
# found even when that directory is not on PATH.
include(GNUInstallDirs)

set(TOOLKIT_PROGRAMS
  quenvar epochday nthslot dayfmt clockfmt stampit flagscan pathpart
  curdirs dpbshow biosdrv queuectl rowtally selfsave)

# Every program present in this build (a program still being written may
# lack its target) and the spooler.
set(toolkit_install_targets)
foreach(p ${TOOLKIT_PROGRAMS} printspool)
  if(TARGET ${p})
    list(APPEND toolkit_install_targets ${p})
  else()
    message(STATUS "install: no target ${p} in this build, not installed")
  endif()
endforeach()

install(TARGETS ${toolkit_install_targets}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  COMPONENT programs)

# One page per program, and print.exe(1) for the spooler.
file(GLOB toolkit_man_pages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/man/*.1)
install(FILES ${toolkit_man_pages}
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
  COMPONENT programs)

install(FILES ${CMAKE_SOURCE_DIR}/README.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR}
  COMPONENT programs)
