# Qt for the Windows build: the qtbase that scripts/windows-qt unpacks (Core,
# Gui, Widgets, Test; no Qt Charts, no Qt Multimedia), with Debian's own Qt
# host tools (moc, rcc, uic) doing the generating.
set(TAVIRO_WINDOWS_QT "" CACHE PATH "Qt 6 for mingw-w64, as printed by scripts/windows-qt")
if(NOT EXISTS "${TAVIRO_WINDOWS_QT}/lib/cmake/Qt6/Qt6Config.cmake")
  message(FATAL_ERROR "TAVIRO_WINDOWS_QT (\"${TAVIRO_WINDOWS_QT}\") holds no Qt 6 for mingw-w64; "
                      "scripts/build-windows finds it with scripts/windows-qt")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${TAVIRO_WINDOWS_QT}")
list(APPEND CMAKE_PREFIX_PATH "${TAVIRO_WINDOWS_QT}")
set(QT_HOST_PATH /usr CACHE PATH "Host Qt for moc, rcc and uic")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "Host Qt's CMake files")
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets)

# taviro_windows_runtime(DIR [PLATFORM...]): puts beside the programs in DIR
# what they load at run time: the Qt libraries, the mingw runtime and the
# named platform plugins under platforms/ (where Qt looks beside the .exe;
# QT_PLUGIN_PATH would not do, Wine passes no QT_ variables to Windows
# programs). Done at configure time: the files only change with the Qt tree.
function(taviro_windows_runtime dir)
  set(runtime)
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
      message(FATAL_ERROR "the mingw runtime's ${dll} is not where ${CMAKE_CXX_COMPILER} says")
    endif()
    list(APPEND runtime "${path}")
  endforeach()
  file(COPY "${TAVIRO_WINDOWS_QT}/bin/Qt6Core.dll" "${TAVIRO_WINDOWS_QT}/bin/Qt6Gui.dll"
            "${TAVIRO_WINDOWS_QT}/bin/Qt6Widgets.dll" ${runtime}
       DESTINATION "${dir}")
  foreach(platform IN LISTS ARGN)
    file(COPY "${TAVIRO_WINDOWS_QT}/plugins/platforms/q${platform}.dll"
         DESTINATION "${dir}/platforms")
  endforeach()
endfunction()
