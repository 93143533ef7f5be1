# Cross-compiles Тавиро for 64-bit Windows with Debian's mingw-w64 (POSIX
# thread model, so std::thread and std::mutex work). Used by
# scripts/build-windows; TAVIRO_QT_MINGW_PREFIX, when set, is an unpacked Qt
# for mingw that the window build finds beside the mingw system root.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TAVIRO_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TAVIRO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TAVIRO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TAVIRO_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TAVIRO_MINGW_TRIPLET})
if(DEFINED ENV{TAVIRO_QT_MINGW_PREFIX})
  set(TAVIRO_QT_MINGW_PREFIX $ENV{TAVIRO_QT_MINGW_PREFIX} CACHE PATH "Qt for mingw")
endif()
if(TAVIRO_QT_MINGW_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${TAVIRO_QT_MINGW_PREFIX})
  list(APPEND CMAKE_PREFIX_PATH ${TAVIRO_QT_MINGW_PREFIX})
  set(QT_HOST_PATH /usr CACHE PATH "Qt host tools (moc, rcc, uic)")
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "Qt host tools' CMake files")
endif()
# Build tools come from the host; headers, libraries and packages from the
# target roots only.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
