# The unit tests of the Windows build (./windows.sh), run under Wine by ctest --preset windows:
# the areas whose tests need no display, built from Debian's GoogleTest sources with the same
# toolchain. Tests that drive POSIX calls or an X display stay Linux's.
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

set(tests ${PROJECT_SOURCE_DIR}/tests)
add_library(tarrowby_windows_test_support STATIC
  ${tests}/support/test_paths.cpp
  ${tests}/support/layout_roles.cpp
  ${tests}/support/layout_writer.cpp
  ${tests}/support/wav_fixtures.cpp
  ${tests}/assets/pack_writer.cpp)
target_include_directories(tarrowby_windows_test_support PUBLIC ${tests})
target_link_libraries(tarrowby_windows_test_support PUBLIC tarrowby_core gtest)
target_compile_definitions(tarrowby_windows_test_support PRIVATE
  TARROWBY_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  TARROWBY_BINARY_DIR="${PROJECT_BINARY_DIR}")

# Each area's tests that run on Windows: the file names under tests/<area>/. Left out: those that
# fork, signal, link or chmod (POSIX calls), and those that draw (they need the test window of
# tests/support/gl_context.cpp, which is GLX's).
set(windows_tests_math oscillator_test interpolation_test random_test geometry_test truncate_test layout_units_test vector2_test vector3_test matrix4x4_test)
set(windows_tests_sys windows_test)
set(windows_tests_assets little_endian_test paths_test pack_database_test bmp_reader_test)
set(windows_tests_audio wav_reader_test)
set(windows_tests_fx text_scan_test)
set(windows_tests_gui layout_reader_test layout_interface_test layout_menu_test layout_credits_test layout_help_test
  layout_skills_test)
set(windows_tests_game shop_test)
set(windows_tests_app command_line_test replay_format_test window_icon_test)
set(windows_test_areas math sys assets audio fx gui game app)
# And the few tests of those files that hold for Linux alone, each for its reason: glibc's sinf
# differs from the double sine rounded (MinGW's does not); a folder opens on Linux and not on
# Windows; the sound files are made by the host's sox, which a Windows program can't run.
set(windows_skip_math Matrix4x4f.AxisRotationsTurnCounterClockwise)
set(windows_skip_assets BMP.MissingFileAndUnreadablePath)
set(windows_skip_audio Sox/*:WavReader.SoxFileWithListChunkLoadsTheSameSamples:WavReaderDeathTest.*)

foreach(area ${windows_test_areas})
  set(sources)
  foreach(name ${windows_tests_${area}})
    list(APPEND sources ${tests}/${area}/${name}.cpp)
  endforeach()
  add_executable(test_${area} ${sources})
  target_link_libraries(test_${area} PRIVATE tarrowby_windows_test_support gtest_main)
  set(work_dir ${PROJECT_BINARY_DIR}/tests/work/${area})
  file(MAKE_DIRECTORY ${work_dir})
  set(filter)
  if(windows_skip_${area})
    set(filter --gtest_filter=-${windows_skip_${area}})
  endif()
  add_test(NAME windows.${area} COMMAND test_${area} ${filter} WORKING_DIRECTORY ${work_dir})
  set_tests_properties(windows.${area} PROPERTIES TIMEOUT 600)
endforeach()

# The game as shipped, under Wine in Xvfb with a window manager (tests/e2e/wine_game.sh): the
# folder the zip holds, made by the tarrowby_windows_packages target.
add_executable(e2e_record_race ${tests}/e2e/record_race.cpp)
target_link_libraries(e2e_record_race PRIVATE tarrowby_core)
add_test(NAME windows.e2e.GameUnderWine
  COMMAND env TARROWBY_E2E_SCREEN=1280x720 ${tests}/e2e/with_display.sh wm
    ${tests}/e2e/wine_game.sh ${TARROWBY_WINDOWS_OUT}/Tarrowby-${PROJECT_VERSION}-win64
    $<TARGET_FILE:e2e_record_race>)
set_tests_properties(windows.e2e.GameUnderWine PROPERTIES LABELS e2e TIMEOUT 300 SKIP_RETURN_CODE 77)

# The zip's executable and the installer with its uninstaller (tests/e2e/wine_installer.sh).
add_test(NAME windows.e2e.InstallerUnderWine
  COMMAND ${tests}/e2e/wine_installer.sh ${TARROWBY_WINDOWS_OUT} ${PROJECT_VERSION})
set_tests_properties(windows.e2e.InstallerUnderWine PROPERTIES LABELS e2e TIMEOUT 300 SKIP_RETURN_CODE 77)
