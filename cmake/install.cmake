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

# cmake --install and cpack copy what is built and build nothing: an
# unbuilt tree gets one plain sentence instead of a missing-file error.
# Each path quoted: a build tree whose path holds a blank is no list of two.
set(toolkit_built_files "")
foreach(t ${toolkit_install_targets})
  string(APPEND toolkit_built_files " \"$<TARGET_FILE:${t}>\"")
endforeach()
install(CODE "
  foreach(f ${toolkit_built_files})
    if(NOT EXISTS \"\${f}\")
      message(FATAL_ERROR \"\${f} is not built: run cmake --build ${CMAKE_BINARY_DIR} first, then install or package.\")
    endif()
  endforeach()"
  COMPONENT programs)

install(TARGETS ${toolkit_install_targets}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  COMPONENT programs)

# One page per program, and print.exe(1) for the spooler, installed
# compressed as Debian keeps them (gzip -n: the same bytes at every build).
find_program(GZIP_PROGRAM gzip REQUIRED)
file(GLOB toolkit_man_pages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/man/*.1)
set(toolkit_man_gz)
foreach(page ${toolkit_man_pages})
  get_filename_component(name ${page} NAME)
  set(gz ${CMAKE_BINARY_DIR}/man/${name}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${GZIP_PROGRAM} -9 -n -c ${page} > ${gz}
    DEPENDS ${page}
    COMMENT "Compressing the manual page ${name}")
  list(APPEND toolkit_man_gz ${gz})
endforeach()
# The overview page, toolkit(7).
set(toolkit_overview_gz ${CMAKE_BINARY_DIR}/man/toolkit.7.gz)
add_custom_command(OUTPUT ${toolkit_overview_gz}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND ${GZIP_PROGRAM} -9 -n -c ${CMAKE_SOURCE_DIR}/man/toolkit.7 > ${toolkit_overview_gz}
  DEPENDS ${CMAKE_SOURCE_DIR}/man/toolkit.7
  COMMENT "Compressing the manual page toolkit.7")
add_custom_target(manpages ALL DEPENDS ${toolkit_man_gz} ${toolkit_overview_gz})
install(FILES ${toolkit_man_gz}
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
  COMPONENT programs)
install(FILES ${toolkit_overview_gz}
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man7
  COMPONENT programs)

# Bash completion: bash-completion loads
# <datadir>/bash-completion/completions/<command> on first use, so the one
# file, installed as quenvar's, is reached from every other program's name
# by a link beside it.
install(FILES ${CMAKE_SOURCE_DIR}/completion/toolkit.bash
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
  RENAME quenvar
  COMPONENT programs)
set(toolkit_completion_links ${TOOLKIT_PROGRAMS} print.exe)
list(REMOVE_ITEM toolkit_completion_links quenvar)
install(CODE "
  set(dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/bash-completion/completions\")
  foreach(p ${toolkit_completion_links})
    file(REMOVE \"\${dir}/\${p}\")
    file(CREATE_LINK quenvar \"\${dir}/\${p}\" SYMBOLIC)
  endforeach()"
  COMPONENT programs)

# The documentation directory as Debian wants it: the licence in its
# machine-readable form and the changelog, compressed.
set(toolkit_changelog_gz ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_command(OUTPUT ${toolkit_changelog_gz}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
  COMMAND ${GZIP_PROGRAM} -9 -n -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${toolkit_changelog_gz}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the changelog")
add_custom_target(changelog ALL DEPENDS ${toolkit_changelog_gz})
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/packaging/copyright
              ${toolkit_changelog_gz}
  DESTINATION ${CMAKE_INSTALL_DOCDIR}
  COMPONENT programs)
# What the README shows and points at, in the places its links name.
file(GLOB toolkit_readme_pictures CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/images/*.png)
install(FILES ${toolkit_readme_pictures}
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs/images
  COMPONENT programs)
install(FILES ${CMAKE_SOURCE_DIR}/docs/architecture.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs
  COMPONENT programs)
