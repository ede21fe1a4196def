# Run by `cmake --install` (and by the packager): writes bin/tarrowby from the launcher template with
# the paths of the installed game and data under the prefix of this install. DESTDIR is honoured.
foreach(dir BINDIR LIBEXECDIR DATADIR)
  if(IS_ABSOLUTE "${TARROWBY_${dir}}")
    set(full_${dir} "${TARROWBY_${dir}}")
  else()
    set(full_${dir} "${CMAKE_INSTALL_PREFIX}/${TARROWBY_${dir}}")
  endif()
endforeach()

set(LAUNCHER_GAME "${full_LIBEXECDIR}/tarrowby/tarrowby")
set(LAUNCHER_DATA_DIR "${full_DATADIR}/tarrowby")
set(LAUNCHER_DATA_FILES "${TARROWBY_DATA_FILE_WORDS}")
# The template quotes each path in single quotes: one inside a path is written as '\''.
foreach(v LAUNCHER_GAME LAUNCHER_DATA_DIR)
  string(REPLACE "'" "'\\''" ${v} "${${v}}")
endforeach()
# Installs into different places may run at once (the tests do): each writes its own copy first.
string(MD5 place "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
set(stage "${TARROWBY_LAUNCHER_STAGE}/${place}")
configure_file("${TARROWBY_LAUNCHER_TEMPLATE}" "${stage}/tarrowby" @ONLY)
file(INSTALL DESTINATION "${full_BINDIR}" TYPE PROGRAM FILES "${stage}/tarrowby")
