# Install rules: the game program, its data, the launcher players start, the desktop entry, the icons,
# the AppStream metadata and the manual page; and the build tree's own launcher that ./run.sh starts.
include(GNUInstallDirs)

set(TARROWBY_APP_ID "org.example.Tarrowby" CACHE STRING
  "Reverse-DNS id of the game in a domain of the project's own (desktop entry, icons, metadata)")
set(TARROWBY_MAINTAINER "Tarrowby developers <tarrowby@example.org>" CACHE STRING
  "Who answers for the package (name and e-mail address)")

# The files the game reads from its folder; the install takes these and nothing else from the data
# build, so a left-over record or a stray file there never reaches a player.
set(TARROWBY_DATA_FILES
  textures_pack.db textures_pack.pl
  menu.gui credits.gui help_0.gui skills.gui interface.gui
  cursor.kfx point.kfx spawn.kfx
  font icon
  music.wav powerup.wav spawn_2.wav ding.wav spawn.wav swoosh.wav carrots.wav eagle.wav click.wav)
string(REPLACE ";" " " TARROWBY_DATA_FILE_WORDS "${TARROWBY_DATA_FILES}")

set(TARROWBY_LAUNCHER_TEMPLATE ${PROJECT_SOURCE_DIR}/launcher/tarrowby.sh.in)
set(TARROWBY_GEN_DIR ${PROJECT_BINARY_DIR}/install-files)

# ---- the build tree's launcher, for ./run.sh: the build's game and data, the player's own folder
set(LAUNCHER_GAME "$<TARGET_FILE:tarrowby>")
set(LAUNCHER_DATA_DIR "${PROJECT_BINARY_DIR}/data")
set(LAUNCHER_DATA_FILES "${TARROWBY_DATA_FILE_WORDS}")
foreach(v LAUNCHER_GAME LAUNCHER_DATA_DIR)   # single-quoted in the launcher
  string(REPLACE "'" "'\\''" ${v} "${${v}}")
endforeach()
configure_file(${TARROWBY_LAUNCHER_TEMPLATE} ${TARROWBY_GEN_DIR}/run-tarrowby.in @ONLY)
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/run-tarrowby INPUT ${TARROWBY_GEN_DIR}/run-tarrowby.in
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# ---- the desktop entry, the metadata and the manual page, with the id and the address filled in
# The day this version was released: the metadata's release list and the manual page show it.
set(TARROWBY_RELEASE_DATE 2026-12-20)
configure_file(${PROJECT_SOURCE_DIR}/content/desktop/tarrowby.desktop.in
  ${TARROWBY_GEN_DIR}/${TARROWBY_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/content/desktop/tarrowby.metainfo.xml.in
  ${TARROWBY_GEN_DIR}/${TARROWBY_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/content/man/tarrowby.6.in ${TARROWBY_GEN_DIR}/tarrowby.6 @ONLY)
find_program(TARROWBY_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${TARROWBY_GEN_DIR}/tarrowby.6.gz
  COMMAND ${TARROWBY_GZIP} -9 -n -c ${TARROWBY_GEN_DIR}/tarrowby.6 > ${TARROWBY_GEN_DIR}/tarrowby.6.gz
  DEPENDS ${TARROWBY_GEN_DIR}/tarrowby.6
  COMMENT "Compressing the manual page"
  VERBATIM)

# ---- icons: each size rendered from the drawing made for it (content/art/app_icon/, written by the
# art generator); the largest drawing is also the scalable icon.
find_program(TARROWBY_RSVG_CONVERT rsvg-convert REQUIRED)
set(TARROWBY_ICON_DRAWINGS 16:16 32:32 48:64 64:64 128:256 256:256 512:256)
set(icon_outputs "")
foreach(pair ${TARROWBY_ICON_DRAWINGS})
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 size)
  list(GET pair 1 drawing)
  set(src ${PROJECT_SOURCE_DIR}/content/art/app_icon/${drawing}.svg)
  set(out ${TARROWBY_GEN_DIR}/icons/${size}x${size}/${TARROWBY_APP_ID}.png)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TARROWBY_GEN_DIR}/icons/${size}x${size}
    COMMAND ${TARROWBY_RSVG_CONVERT} -w ${size} -h ${size} -o ${out} ${src}
    DEPENDS ${src}
    COMMENT "Rendering the ${size} px icon"
    VERBATIM)
  list(APPEND icon_outputs ${out})
  install(FILES ${out} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(tarrowby_desktop_files ALL DEPENDS ${icon_outputs} ${TARROWBY_GEN_DIR}/tarrowby.6.gz)

# ---- what is installed
# The game program is not for players to call (it needs its folder made first): it goes with the
# programs that other programs run, and bin/ holds the launcher.
install(TARGETS tarrowby RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/tarrowby)
if(TARGET tarrowby_data)
  list(TRANSFORM TARROWBY_DATA_FILES PREPEND ${PROJECT_BINARY_DIR}/data/ OUTPUT_VARIABLE data_paths)
  install(FILES ${data_paths} DESTINATION ${CMAKE_INSTALL_DATADIR}/tarrowby)
else()
  message(STATUS "No data build: the install holds no game data")
endif()
install(FILES ${PROJECT_SOURCE_DIR}/content/art/app_icon/256.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${TARROWBY_APP_ID}.svg)
install(FILES ${TARROWBY_GEN_DIR}/${TARROWBY_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TARROWBY_GEN_DIR}/${TARROWBY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${TARROWBY_GEN_DIR}/tarrowby.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The launcher names the installed game and data, so it is written at install time, when the prefix
# (cmake --install --prefix, or the packager's) is known.
install(CODE "
  set(TARROWBY_LAUNCHER_TEMPLATE \"${TARROWBY_LAUNCHER_TEMPLATE}\")
  set(TARROWBY_LAUNCHER_STAGE \"${TARROWBY_GEN_DIR}/installed\")
  set(TARROWBY_DATA_FILE_WORDS \"${TARROWBY_DATA_FILE_WORDS}\")
  set(TARROWBY_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(TARROWBY_LIBEXECDIR \"${CMAKE_INSTALL_LIBEXECDIR}\")
  set(TARROWBY_DATADIR \"${CMAKE_INSTALL_DATADIR}\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/install_launcher.cmake)
