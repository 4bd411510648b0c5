# Release builds are hardened as Debian hardens its own packages when every
# feature is on (DEB_BUILD_MAINT_OPTIONS=hardening=+all): fortified library
# calls, stack protector and stack clash protection, control-flow
# protection, a position-independent executable, and relocations that are
# read-only once bound, all at start-up. The sanitizer build goes without:
# AddressSanitizer replaces the very calls that fortification checks. The
# flags are the GNU toolchain's for ELF, so other targets go without too.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

# On Windows, mingw-w64 puts the stack protector's and the fortified calls'
# checks in libssp, linked statically: the stack protector is on in every
# build, so that the exe's check in the tests holds for each; the PE flags
# are the exe's own (cmake/windows_exe.cmake).
if(WIN32)
  target_compile_options(korveld_build_options INTERFACE
    "$<$<COMPILE_LANGUAGE:CXX>:-fstack-protector-strong;$<$<CONFIG:Release>:-D_FORTIFY_SOURCE=2>>")
  target_link_options(korveld_build_options INTERFACE -fstack-protector-strong)
  return()
endif()

if(KORVELD_SANITIZE OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  return()
endif()

set(hardening_flags -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat -Werror=format-security)
# Each where the compiler has it for the processor: control-flow protection
# is -fcf-protection on x86 and -mbranch-protection on Arm.
foreach(flag -fstack-clash-protection -fcf-protection -mbranch-protection=standard)
  string(MAKE_C_IDENTIFIER "korveld_has${flag}" result)
  check_cxx_compiler_flag(${flag} ${result})
  if(${result})
    list(APPEND hardening_flags ${flag})
  endif()
endforeach()
target_compile_options(korveld_build_options INTERFACE "$<$<CONFIG:Release>:${hardening_flags}>")
target_link_options(korveld_build_options INTERFACE "$<$<CONFIG:Release>:LINKER:-z,relro;LINKER:-z,now>")

# Position-independent code for everything that links the house's
# libraries, the programs made position-independent executables.
check_pie_supported()
set_property(TARGET korveld_build_options PROPERTY INTERFACE_POSITION_INDEPENDENT_CODE ON)
