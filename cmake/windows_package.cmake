# Makes the Windows downloads from a built executable (cmake -P, from tarrowby_windows_packages):
# the folder Tarrowby-<version>-win64 (the stripped .exe and OpenAL32.dll, the data, README.txt),
# that folder as a zip, and the installer made from the same files by NSIS.
foreach(var EXE DLL DATA OUT VERSION SOURCE ICON HOMEPAGE MAKENSIS STRIP)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "windows_package.cmake needs -D${var}=...")
  endif()
endforeach()
if(NOT EXISTS ${DATA}/textures_pack.db)
  message(FATAL_ERROR "no data in ${DATA}: build the native tarrowby_data target first")
endif()

get_filename_component(OUT ${OUT} REALPATH)
set(name Tarrowby-${VERSION}-win64)
set(stage ${OUT}/${name})
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage})
# Both without their symbols: a player's download needs none.
execute_process(COMMAND ${STRIP} -o ${stage}/tarrowby.exe ${EXE} COMMAND_ERROR_IS_FATAL ANY)
get_filename_component(dll_name ${DLL} NAME)
execute_process(COMMAND ${STRIP} --strip-unneeded -o ${stage}/${dll_name} ${DLL} COMMAND_ERROR_IS_FATAL ANY)
# The data as the game reads it; a record left in a native build's data folder is that player's.
file(GLOB data_files LIST_DIRECTORIES false ${DATA}/*)
list(FILTER data_files EXCLUDE REGEX "/dat\\.bin")
file(COPY ${data_files} DESTINATION ${stage})
# The read-me with Windows line ends, so that Notepad of any age shows its lines.
set(PROJECT_VERSION ${VERSION})
set(TARROWBY_HOMEPAGE ${HOMEPAGE})
set(TARROWBY_OPENAL_VERSION ${OPENAL_VERSION})
configure_file(${SOURCE}/content/windows/README.txt.in ${stage}/README.txt @ONLY)
file(READ ${stage}/README.txt text)
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${stage}/README.txt "${text}")

set(zip ${OUT}/${name}.zip)
file(REMOVE ${zip})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ${name}
  WORKING_DIRECTORY ${OUT} COMMAND_ERROR_IS_FATAL ANY)

# The installer installs exactly the staged files, and its uninstaller removes exactly those.
file(GLOB staged RELATIVE ${stage} ${stage}/*)
list(SORT staged)
set(TARROWBY_INSTALL_FILES "")
set(TARROWBY_UNINSTALL_FILES "")
foreach(f ${staged})
  string(APPEND TARROWBY_INSTALL_FILES "  File \"${stage}/${f}\"\n")
  string(APPEND TARROWBY_UNINSTALL_FILES "  Delete \"$INSTDIR\\${f}\"\n")
endforeach()
set(TARROWBY_INSTALLER ${OUT}/${name}-setup.exe)
set(TARROWBY_WINDOWS_ICON ${ICON})
configure_file(${SOURCE}/content/windows/installer.nsi.in ${OUT}/${name}.nsi @ONLY)
execute_process(COMMAND ${MAKENSIS} -V2 -NOCD ${OUT}/${name}.nsi COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "made ${zip} and ${TARROWBY_INSTALLER}")
