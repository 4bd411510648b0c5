# The Windows build's tests: cross-built, and run by ctest under wine
# (the toolchain's CMAKE_CROSSCOMPILING_EMULATOR) in the build tree's own
# wine prefix.

# GoogleTest from its sources, built with this build's compiler, as the
# GTest:: targets that Debian's package gives the native build. Its own
# warnings are not korveld's: the directory's options are left out of it.
get_directory_property(korveld_options COMPILE_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${KORVELD_GOOGLETEST_SOURCE} googletest EXCLUDE_FROM_ALL SYSTEM)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${korveld_options}")

# The wine prefix, made once before the first test needs it: wine's first
# start sets it up, which takes half a minute, and several tests starting
# at the same moment would each begin on it.
set(korveld_wine_prefix ${CMAKE_BINARY_DIR}/wineprefix)
add_test(NAME wine_prefix
         COMMAND sh -c "test -f \"$0/system.reg\" || WINEDEBUG=-all WINEPREFIX=\"$0\" wineboot -i" ${korveld_wine_prefix})
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)

# A test program run under wine with its output in a pipe, as ctest runs
# any: the in-memory tests, which need no console.
function(korveld_wine_test name)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 300 ${ARGN})
endfunction()

# A test program run under wine on a pseudo-terminal of 80x25, so that wine
# gives it a console of its own to draw on and read keys from: the console
# realisation's tests. script(1) makes the terminal and returns the
# program's status.
function(korveld_console_test name)
  add_test(NAME ${name}
           COMMAND script --quiet --return --command
                   "stty rows 25 cols 80 && exec env WINEDEBUG=-all WINEPREFIX=${korveld_wine_prefix} ${KORVELD_WINE} $<TARGET_FILE:${name}>"
                   /dev/null)
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 300 ${ARGN})
endfunction()
