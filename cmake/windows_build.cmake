# The Windows build: the widget-free libraries, the Windows platform layer
# and their test programs, cross-compiled with mingw-w64 (cmake/mingw-w64.cmake)
# and run under Wine. No Qt: the window follows later.
set(src ${CMAKE_SOURCE_DIR}/src)

# Every program links its runtime statically, so it runs under Wine (or from
# a folder on Windows) without the mingw DLLs beside it.
add_link_options(-static)
# Windows 10 and later, as for Qt 6.
add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00 UNICODE _UNICODE WIN32_LEAN_AND_MEAN
                        NOMINMAX)

# Core: the pure parts of every subsystem (the same files as the Linux core).
set(core_sources)
foreach(sub store accounting network charts tray)
  file(GLOB sub_all CONFIGURE_DEPENDS ${src}/${sub}/*.cpp)
  list(FILTER sub_all EXCLUDE REGEX "/form_[^/]*\\.cpp$")
  list(APPEND core_sources ${sub_all})
endforeach()
# The store's system calls in their Win32 form.
list(REMOVE_ITEM core_sources ${src}/store/clock.cpp)
file(GLOB store_win32_sources CONFIGURE_DEPENDS ${src}/store/win32/*.cpp)
list(APPEND core_sources ${store_win32_sources})
add_library(taviro_core STATIC ${core_sources})
target_include_directories(taviro_core PUBLIC ${src})
target_link_libraries(taviro_core PRIVATE advapi32)

file(GLOB fake_sources CONFIGURE_DEPENDS ${src}/platform/fake/*.cpp)
add_library(taviro_platform_fake STATIC ${fake_sources})
target_link_libraries(taviro_platform_fake PUBLIC taviro_core)

file(GLOB windows_sources CONFIGURE_DEPENDS ${src}/platform/windows/*.cpp)
add_library(taviro_platform_windows STATIC ${windows_sources})
target_link_libraries(taviro_platform_windows PUBLIC taviro_core
                      PRIVATE ws2_32 winmm shell32 advapi32)

if(TAVIRO_TESTS)
  find_program(TAVIRO_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
  if(NOT TAVIRO_WINE)
    message(FATAL_ERROR "The Windows tests run under Wine: install wine64 (scripts/install-deps).")
  endif()
  set(TAVIRO_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)

  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  enable_testing()
  include(${CMAKE_SOURCE_DIR}/tests/windows_tests.cmake)
endif()
