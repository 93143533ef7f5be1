# Settings of the Windows build (cmake/mingw-w64.cmake): the calls of
# Windows 10 (as for Qt 6) in their wide-character form, a static runtime so
# every program runs under Wine or from a folder without the mingw DLLs, and
# Wine as the runner of the test programs.
add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00 UNICODE _UNICODE WIN32_LEAN_AND_MEAN
                        NOMINMAX)
add_link_options(-static)

if(TAVIRO_TESTS)
  find_program(TAVIRO_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
  if(NOT TAVIRO_WINE)
    message(FATAL_ERROR "The Windows tests run under Wine: install wine64 (scripts/install-deps).")
  endif()
  # A private Wine prefix inside the build folder: a build never touches the
  # user's ~/.wine, and builds side by side do not meet.
  set(TAVIRO_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
  # Starting a program under Wine costs about half a second: tests are
  # listed when ctest runs, not after every build.
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()
