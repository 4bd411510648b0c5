# Tests that run Windows programs under wine, in the build tree's own wine
# prefix: the Windows build's own (wine is its CMAKE_CROSSCOMPILING_EMULATOR)
# and the native build's runs of korveld.exe beside the terminal program.
find_program(KORVELD_WINE wine REQUIRED)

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
# program's status. Its command is a shell line, so the paths reach it in
# the environment, quoted there, and a build folder with blanks in its name
# stays one word.
function(korveld_console_test name)
  add_test(NAME ${name}
           COMMAND script --quiet --return --command
                   "stty rows 25 cols 80 && exec \"$KORVELD_WINE\" \"$KORVELD_CONSOLE_PROGRAM\""
                   /dev/null)
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 300
    ENVIRONMENT "WINEDEBUG=-all;WINEPREFIX=${korveld_wine_prefix};KORVELD_WINE=${KORVELD_WINE};KORVELD_CONSOLE_PROGRAM=$<TARGET_FILE:${name}>"
    ${ARGN})
endfunction()
