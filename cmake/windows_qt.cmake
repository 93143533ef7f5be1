# Qt for the Windows build: the qtbase that scripts/windows-qt unpacks (Core,
# Gui, Widgets; no Qt Charts, no Qt Multimedia), found through the mingw
# toolchain file's TAVIRO_QT_MINGW_PREFIX, with Debian's own Qt host tools
# (moc, rcc, uic) doing the generating. Also what a Windows program of this
# build loads at run time, and the portable folder of the program.
if(NOT EXISTS "${TAVIRO_QT_MINGW_PREFIX}/lib/cmake/Qt6/Qt6Config.cmake")
  message(FATAL_ERROR "TAVIRO_QT_MINGW_PREFIX (\"${TAVIRO_QT_MINGW_PREFIX}\") holds no Qt 6 for "
                      "mingw-w64; scripts/build-windows finds it with scripts/windows-qt")
endif()
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets)

# The libraries every Qt program of this build loads: Qt's and the mingw
# runtime's (Qt's own libraries need libstdc++ and winpthread as DLLs, so a
# static runtime would not spare them).
set(TAVIRO_WINDOWS_DLLS
    "${TAVIRO_QT_MINGW_PREFIX}/bin/Qt6Core.dll"
    "${TAVIRO_QT_MINGW_PREFIX}/bin/Qt6Gui.dll"
    "${TAVIRO_QT_MINGW_PREFIX}/bin/Qt6Widgets.dll")
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "the mingw runtime's ${dll} is not where ${CMAKE_CXX_COMPILER} says")
  endif()
  file(REAL_PATH "${path}" path)
  list(APPEND TAVIRO_WINDOWS_DLLS "${path}")
endforeach()
# Plugins, each in the folder beside the .exe where Qt looks for its kind:
# the window system, the ICO reader (the digital tray icon is made as an
# icon file) and the native widget style.
set(TAVIRO_WINDOWS_PLUGINS platforms/qwindows.dll imageformats/qico.dll
                           styles/qwindowsvistastyle.dll)

# Qt's own Russian texts for the standard dialogs: a catalogue is the same on
# every system, so Debian's serves (package qt6-translations-l10n).
set(TAVIRO_WINDOWS_TRANSLATIONS /usr/share/qt6/translations/qtbase_ru.qm)
if(NOT EXISTS "${TAVIRO_WINDOWS_TRANSLATIONS}")
  message(FATAL_ERROR "${TAVIRO_WINDOWS_TRANSLATIONS} is missing: install qt6-translations-l10n")
endif()

# taviro_windows_runtime(DIR PLUGIN...): the DLLs and the named plugins
# (paths below plugins/) beside the programs in DIR, at configure time: they
# only change with the Qt tree. Plugins go beside the .exe because Wine passes
# no QT_ variables, so QT_PLUGIN_PATH cannot point elsewhere.
function(taviro_windows_runtime dir)
  file(COPY ${TAVIRO_WINDOWS_DLLS} DESTINATION "${dir}")
  file(COPY ${TAVIRO_WINDOWS_TRANSLATIONS} DESTINATION "${dir}/translations")
  foreach(plugin IN LISTS ARGN)
    get_filename_component(kind "${plugin}" DIRECTORY)
    file(COPY "${TAVIRO_QT_MINGW_PREFIX}/plugins/${plugin}" DESTINATION "${dir}/${kind}")
  endforeach()
endfunction()

# taviro_windows_portable(TARGET FOLDER ZIP): after TARGET builds, the folder
# FOLDER/ in the build folder holds the program and all it loads, ready to be
# copied anywhere (its data file will be taviro.ini beside the .exe), and
# ZIP.zip holds that folder. The folder's name carries no version while the
# zip's does: a new version unpacked where the old one was lands in the same
# folder, beside the user's taviro.ini, and the Run value's path stays right.
function(taviro_windows_portable target name zip)
  set(folder "${CMAKE_BINARY_DIR}/${name}")
  set(commands COMMAND ${CMAKE_COMMAND} -E rm -rf "${folder}"
               COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
               COMMAND ${CMAKE_COMMAND} -E copy "$<TARGET_FILE:${target}>" ${TAVIRO_WINDOWS_DLLS}
                       "${folder}")
  list(APPEND commands
       COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}/translations"
       COMMAND ${CMAKE_COMMAND} -E copy ${TAVIRO_WINDOWS_TRANSLATIONS} "${folder}/translations")
  set(binaries "${folder}/$<TARGET_FILE_NAME:${target}>")
  foreach(dll IN LISTS TAVIRO_WINDOWS_DLLS)
    get_filename_component(dll_name "${dll}" NAME)
    list(APPEND binaries "${folder}/${dll_name}")
  endforeach()
  foreach(plugin IN LISTS TAVIRO_WINDOWS_PLUGINS)
    get_filename_component(kind "${plugin}" DIRECTORY)
    list(APPEND commands
         COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}/${kind}"
         COMMAND ${CMAKE_COMMAND} -E copy "${TAVIRO_QT_MINGW_PREFIX}/plugins/${plugin}"
                 "${folder}/${kind}")
    list(APPEND binaries "${folder}/${plugin}")
  endforeach()
  # Debugging symbols stay in the build folder's copies: stripped, the
  # runtime shrinks from 23 MB to 2 MB and the program from 24 MB to 0.5 MB.
  list(APPEND commands COMMAND ${CMAKE_STRIP} --strip-unneeded ${binaries})
  add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/${zip}.zip"
                     ${commands}
                     COMMAND ${CMAKE_COMMAND} -E rm -f "${zip}.zip"
                     COMMAND ${CMAKE_COMMAND} -E tar cf "${zip}.zip" --format=zip "${name}"
                     DEPENDS ${target} ${TAVIRO_WINDOWS_DLLS}
                     WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
                     COMMENT "Portable folder ${name}/ and ${zip}.zip"
                     VERBATIM)
  add_custom_target(${target}_portable ALL DEPENDS "${CMAKE_BINARY_DIR}/${zip}.zip")
endfunction()

# Every program of the window build goes into bin/ with what it loads beside
# it, the offscreen platform as well for the tests: a test program runs as
# the program does from its portable folder.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
taviro_windows_runtime(${CMAKE_BINARY_DIR}/bin platforms/qoffscreen.dll ${TAVIRO_WINDOWS_PLUGINS})

# taviro_windows_icon(TARGET): the program's icon as the .exe's own (what
# Explorer and the zip show), made from the same PNG icons the window and the
# tray use, so there is one source for both systems.
function(taviro_windows_icon target)
  find_program(TAVIRO_CONVERT convert REQUIRED)
  set(pngs)
  foreach(size 16 32 48 64 128)
    list(APPEND pngs ${CMAKE_SOURCE_DIR}/resources/icons/taviro-${size}.png)
  endforeach()
  set(ico ${CMAKE_CURRENT_BINARY_DIR}/taviro.ico)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/taviro_icon.rc)
  add_custom_command(OUTPUT ${ico} COMMAND ${TAVIRO_CONVERT} ${pngs} ${ico} DEPENDS ${pngs}
                     COMMENT "Program icon for the .exe" VERBATIM)
  file(WRITE ${rc} "1 ICON \"${ico}\"\n")
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${ico})
  target_sources(${target} PRIVATE ${rc})
endfunction()
