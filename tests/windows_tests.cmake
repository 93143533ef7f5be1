# The Windows test programs, run under Wine (the build's wine-run is the
# cross-compiling emulator). Picked up by name:
#   unit_<name>.cpp      the core's tests that need no POSIX calls
#   windows_<name>.cpp   the real Windows platform layer; their own main()
#                        (tests/windows/) can start the program as a child
include(GoogleTest)
set(tests ${CMAKE_SOURCE_DIR}/tests)

# The Wine start of one program costs about half a second, so tests are
# listed when ctest runs, not at every build.
function(taviro_add_windows_test file)
  get_filename_component(name ${file} NAME_WE)
  add_executable(${name} ${file})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${tests})
  set(serial FALSE)
  if(name IN_LIST serial_windows_tests)
    set(serial TRUE)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                       PROPERTIES TIMEOUT 300 RUN_SERIAL ${serial})
endfunction()

# The core's tests that use the data file wait for the store's Win32 file layer.
foreach(name unit_tray_icon)
  taviro_add_windows_test(${tests}/${name}.cpp taviro_core taviro_platform_fake GTest::gtest_main)
endforeach()

file(GLOB windows_support_sources CONFIGURE_DEPENDS ${tests}/windows/*.cpp ${tests}/windows/*.h)
add_library(taviro_windows_test_support STATIC ${windows_support_sources})
target_include_directories(taviro_windows_test_support PUBLIC ${tests})
target_link_libraries(taviro_windows_test_support PUBLIC taviro_platform_windows GTest::gtest)

# These use the program's own object names, which every copy in the Wine
# prefix shares.
set(serial_windows_tests windows_single_instance)
file(GLOB windows_tests CONFIGURE_DEPENDS ${tests}/windows_*.cpp)
foreach(t IN LISTS windows_tests)
  taviro_add_windows_test(${t} taviro_windows_test_support taviro_platform_windows iphlpapi
                          ws2_32)
endforeach()
