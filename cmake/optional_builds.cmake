# The tests and the benchmarks need libraries that building korveld itself
# does without. Each of KORVELD_TESTS and KORVELD_BENCH is AUTO, ON or OFF:
# AUTO builds the part where its libraries are found and says in one line
# when it does not; ON needs them, so that a missing one stops the
# configuration with the line that installs it; OFF leaves the part out.
# Afterwards korveld_tests and korveld_bench say whether each part is built.

set(KORVELD_TESTS AUTO CACHE STRING "Build the tests: AUTO (where GoogleTest and libvterm are found), ON or OFF")
set(KORVELD_BENCH AUTO CACHE STRING "Build the benchmarks: AUTO (where Google Benchmark is found), ON or OFF")
set_property(CACHE KORVELD_TESTS KORVELD_BENCH PROPERTY STRINGS AUTO ON OFF)

function(korveld_wanted setting result)
  if(${setting} STREQUAL "AUTO" OR ${setting})
    set(${result} ON PARENT_SCOPE)
  else()
    set(${result} OFF PARENT_SCOPE)
  endif()
endfunction()


# Sets <result> to whether the part is built, now that its libraries were looked for.
function(korveld_decide setting part found libraries packages result)
  if(found)
    set(${result} ON PARENT_SCOPE)
  elseif(${setting} STREQUAL "AUTO")
    message(STATUS "The ${part} are not built: they need ${libraries} (apt-get install ${packages})")
    set(${result} OFF PARENT_SCOPE)
  else()
    # The indented line is left unwrapped, so that it can be copied whole.
    # Root's own line: a system without sudo has no other, and sudo's users
    # know to put it in front.
    message(FATAL_ERROR "${setting}=${${setting}}: the ${part} need ${libraries}. Install them as root with\n"
                        "  apt-get install -y ${packages}\n"
                        "(with sudo in front where sudo is set up), or leave the ${part} out with "
                        "-D${setting}=AUTO or OFF.")
  endif()
endfunction()

korveld_wanted(KORVELD_TESTS korveld_tests)
if(korveld_tests AND WIN32)
  # Debian's GoogleTest libraries are for Debian; the Windows build makes
  # its own from the sources that libgtest-dev installs (tests/CMakeLists.txt).
  set(KORVELD_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, for the Windows build's tests")
  if(EXISTS ${KORVELD_GOOGLETEST_SOURCE}/CMakeLists.txt)
    set(found ON)
  else()
    set(found OFF)
  endif()
  korveld_decide(KORVELD_TESTS tests ${found} "GoogleTest's sources in ${KORVELD_GOOGLETEST_SOURCE}"
                 "libgtest-dev libgmock-dev" korveld_tests)
elseif(korveld_tests)
  find_package(GTest QUIET)
  find_package(PkgConfig QUIET)
  if(PkgConfig_FOUND)
    pkg_check_modules(VTERM QUIET IMPORTED_TARGET vterm)
  endif()
  if(GTest_FOUND AND VTERM_FOUND)
    set(found ON)
  else()
    set(found OFF)
  endif()
  korveld_decide(KORVELD_TESTS tests ${found} "GoogleTest and libvterm"
                 "libgtest-dev libgmock-dev pkg-config libvterm-dev" korveld_tests)
endif()

korveld_wanted(KORVELD_BENCH korveld_bench)
if(korveld_bench AND WIN32)
  # The figures are the native build's.
  if(NOT KORVELD_BENCH STREQUAL "AUTO")
    message(FATAL_ERROR "KORVELD_BENCH=${KORVELD_BENCH}: the benchmarks are not built for Windows")
  endif()
  set(korveld_bench OFF)
elseif(korveld_bench)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    set(found ON)
  else()
    set(found OFF)
  endif()
  korveld_decide(KORVELD_BENCH benchmarks ${found} "Google Benchmark" "libbenchmark-dev" korveld_bench)
endif()
