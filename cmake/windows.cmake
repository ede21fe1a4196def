# The Windows build's own rules (./windows.sh): the icon drawn from the game's icon drawings, the
# executable's resources (icon and version), and the target tarrowby_windows_packages that makes
# the zip and the installer beside the build folder from the native build's data.
enable_language(RC)

set(TARROWBY_WINDOWS_DATA ${PROJECT_SOURCE_DIR}/build/data CACHE PATH
  "the data directory of a native build, packed beside the executable")
set(TARROWBY_WINDOWS_OUT ${PROJECT_BINARY_DIR}/.. CACHE PATH "where the zip and the installer go")
set(win_dir ${PROJECT_BINARY_DIR}/windows)
file(MAKE_DIRECTORY ${win_dir})

# The icon: each size drawn from the drawing made for it (or the nearest larger one), as PNGs in
# one .ico, which Windows reads at every size it shows.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)
set(TARROWBY_WINDOWS_ICON ${win_dir}/tarrowby.ico)
set(icon_pngs)
set(icon_sources)
foreach(size_and_drawing 16:16 24:32 32:32 48:64 64:64 256:256)
  string(REPLACE ":" ";" pair ${size_and_drawing})
  list(GET pair 0 px)
  list(GET pair 1 drawing)
  set(svg ${PROJECT_SOURCE_DIR}/content/art/app_icon/${drawing}.svg)
  set(png ${win_dir}/icon_${px}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${RSVG_CONVERT} -w ${px} -h ${px} -o ${png} ${svg}
    DEPENDS ${svg} VERBATIM)
  list(APPEND icon_pngs ${png})
endforeach()
add_custom_command(OUTPUT ${TARROWBY_WINDOWS_ICON}
  COMMAND ${ICOTOOL} -c -o ${TARROWBY_WINDOWS_ICON} ${icon_pngs}
  DEPENDS ${icon_pngs} VERBATIM)

configure_file(${PROJECT_SOURCE_DIR}/content/windows/tarrowby.rc.in ${win_dir}/tarrowby.rc @ONLY)
set_source_files_properties(${win_dir}/tarrowby.rc PROPERTIES OBJECT_DEPENDS ${TARROWBY_WINDOWS_ICON})
target_sources(tarrowby PRIVATE ${win_dir}/tarrowby.rc)

# The DLL the game still needs: OpenAL Soft's, beside the import library FindOpenAL found.
get_filename_component(al_prefix ${OPENAL_LIBRARY} DIRECTORY)
get_filename_component(al_prefix ${al_prefix} DIRECTORY)
set(TARROWBY_OPENAL_DLL ${al_prefix}/bin/OpenAL32.dll)
file(GLOB al_stamp ${al_prefix}/.built-openal-soft-*)
string(REGEX REPLACE ".*/\\.built-openal-soft-([^-]*).*" "\\1" TARROWBY_OPENAL_VERSION "${al_stamp}")

find_program(MAKENSIS makensis REQUIRED)
find_program(MINGW_STRIP ${TARROWBY_MINGW}-strip REQUIRED)
add_custom_target(tarrowby_windows_packages
  COMMAND ${CMAKE_COMMAND}
    -DEXE=$<TARGET_FILE:tarrowby> -DDLL=${TARROWBY_OPENAL_DLL} -DDATA=${TARROWBY_WINDOWS_DATA}
    -DOUT=${TARROWBY_WINDOWS_OUT} -DVERSION=${PROJECT_VERSION} -DSOURCE=${PROJECT_SOURCE_DIR}
    -DICON=${TARROWBY_WINDOWS_ICON} -DHOMEPAGE=${TARROWBY_HOMEPAGE}
    -DOPENAL_VERSION=${TARROWBY_OPENAL_VERSION} -DMAKENSIS=${MAKENSIS} -DSTRIP=${MINGW_STRIP}
    -P ${PROJECT_SOURCE_DIR}/cmake/windows_package.cmake
  DEPENDS tarrowby VERBATIM)

# Beside the executables of the build folder too, so that the game and its tests start from there.
configure_file(${TARROWBY_OPENAL_DLL} ${PROJECT_BINARY_DIR}/OpenAL32.dll COPYONLY)
