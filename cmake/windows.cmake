# The Windows build, cross-compiled with mingw-w64 and tested under Wine.
# Every Windows program goes into bin/ with the libraries it loads beside it:
# the layout of the portable folder, so a test runs as the program does.
include(${CMAKE_CURRENT_LIST_DIR}/windows_qt.cmake)
set(CMAKE_AUTOMOC ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
taviro_windows_runtime(${CMAKE_BINARY_DIR}/bin platforms/qoffscreen.dll ${TAVIRO_WINDOWS_PLUGINS})

if(TAVIRO_TESTS)
  enable_testing()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

  # One Wine prefix per build folder, made once by the first test.
  set(TAVIRO_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  set(wine_run ${CMAKE_SOURCE_DIR}/tests/windows/wine_run.sh ${TAVIRO_WINEPREFIX})
  add_test(NAME windows_wine_prefix COMMAND ${wine_run} --init)
  set_tests_properties(windows_wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 600)

  # taviro_windows_test(NAME SOURCES... LIBS ...): a test program run whole
  # under Wine (one CTest test per program; listing its cases would cost a
  # Wine start each).
  function(taviro_windows_test name)
    cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${arg_SOURCES})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gtest taviro_options)
    add_test(NAME windows_${name} COMMAND ${wine_run} $<TARGET_FILE:${name}>)
    set_tests_properties(windows_${name} PROPERTIES FIXTURES_REQUIRED wine_prefix TIMEOUT 300)
  endfunction()

  taviro_windows_test(gui_quit_signals_windows
    SOURCES ${CMAKE_SOURCE_DIR}/tests/gui_quit_signals_windows.cpp
            ${CMAKE_SOURCE_DIR}/tests/support/gui_test_main.cpp
            ${CMAKE_SOURCE_DIR}/src/app/quit_signals_windows.cpp
            ${CMAKE_SOURCE_DIR}/src/app/quit_signals.h
    LIBS Qt6::Widgets)
endif()
