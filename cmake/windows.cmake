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

  # Wine turns file names into Linux ones in the locale's character set: a
  # Russian UTF-8 locale of the build's own (LOCPATH), so Cyrillic folders
  # work on a machine that has generated none, as a fresh Debian.
  set(TAVIRO_TEST_LOCPATH ${CMAKE_BINARY_DIR}/locale)
  if(NOT EXISTS ${TAVIRO_TEST_LOCPATH}/ru_RU.UTF-8/LC_CTYPE)
    find_program(TAVIRO_LOCALEDEF localedef REQUIRED)
    file(MAKE_DIRECTORY ${TAVIRO_TEST_LOCPATH})
    # localedef warns (and exits non-zero) about the locale's own sources;
    # what counts is the locale it writes.
    execute_process(COMMAND ${TAVIRO_LOCALEDEF} -i ru_RU -f UTF-8 ${TAVIRO_TEST_LOCPATH}/ru_RU.UTF-8
                    OUTPUT_QUIET ERROR_VARIABLE localedef_errors)
    if(NOT EXISTS ${TAVIRO_TEST_LOCPATH}/ru_RU.UTF-8/LC_CTYPE)
      message(FATAL_ERROR "localedef could not make the ru_RU.UTF-8 locale of the Windows tests "
                          "(Debian's package locales has its sources: scripts/install-deps): "
                          "${localedef_errors}")
    endif()
  endif()

  # The sound tests' runner: a sound device that writes what it plays to a
  # file. ALSA's plug converts whatever Wine sends to 16-bit mono at 8000 Hz.
  set(TAVIRO_SOUND_CAPTURE ${CMAKE_BINARY_DIR}/sound-capture/capture.raw)
  set(TAVIRO_SOUND_ALSA_CONFIG ${CMAKE_BINARY_DIR}/sound-capture.asoundrc)
  file(WRITE ${TAVIRO_SOUND_ALSA_CONFIG}
       "pcm.!default { type plug; slave { pcm \"taviro_capture\"; format S16_LE; channels 1; rate 8000 } }\n"
       "pcm.taviro_capture { type file; slave.pcm \"null\"; file \"${TAVIRO_SOUND_CAPTURE}\"; format \"raw\" }\n")
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run-sound.in ${CMAKE_BINARY_DIR}/wine-run-sound @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE)
  # Starting a program under Wine costs about half a second: tests are
  # listed when ctest runs, not after every build.
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()
