# The options korveld's own code is compiled and linked with, held by one
# interface target that every library of the house links (korveld_library):
# what builds on the libraries (the programs, the tests, the benchmarks, the
# fuzzer) gets them with them, and what the build makes from elsewhere
# (GoogleTest's sources, in the Windows build) keeps its own.
add_library(korveld_build_options INTERFACE)

target_compile_options(korveld_build_options INTERFACE
  "$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Wpedantic;-Wshadow;-Wconversion;-Wsign-conversion>"
  "$<$<AND:$<COMPILE_LANGUAGE:CXX>,$<BOOL:${KORVELD_WERROR}>>:-Werror>")

if(EMSCRIPTEN)
  # C++ exceptions as JavaScript ones: WebAssembly's own exceptions do not
  # survive Asyncify in this toolchain, and without either every end of a run
  # would abort.
  # The whole program optimised at link time, its classes seen from outside
  # the module by nothing: each of the platform's interfaces then has one
  # realisation, its virtual calls become direct calls, and a call that
  # cannot throw no longer goes out through JavaScript's exception wrapper,
  # as every screen's many calls on the display did.
  set(korveld_web_flags -fexceptions -flto -fwhole-program-vtables -fvisibility=hidden)
  target_compile_options(korveld_build_options INTERFACE ${korveld_web_flags})
  target_link_options(korveld_build_options INTERFACE ${korveld_web_flags})
endif()

if(KORVELD_SANITIZE)
  target_compile_options(korveld_build_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(korveld_build_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
