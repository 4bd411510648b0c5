# Each library of the house exports its own headers and nothing else, so that
# a header of a higher floor, included from a lower one, does not compile:
# the linker alone would let an inline header through.
#
#   korveld_library(<name> DIRECTORY <directory>
#                   [HEADERS <file>...] [SOURCES <file>...] [CONFIGURED <file>.in...]
#                   [LINKS <library>...] [EXCLUDE_FROM_ALL])
#
# <directory> (relative to the calling CMakeLists.txt, "." for its own) holds
# the library's headers: its *.hpp files, not those of its subdirectories,
# which are wings of their own, or only the HEADERS named, where two
# libraries share a directory. They are included as "<directory>/<file>.hpp",
# through the library's include root, build/include/<name>, which holds a
# link to each of them and nothing else. A CONFIGURED file is made from its
# template at configure time into the same root, without the ".in". LINKS are
# the floors below, PUBLIC, so their roots come along, as do the house's
# options (korveld_build_options). Without SOURCES the library is headers
# only.
#
# Every header is also compiled alone with only this library's roots (target
# <name>_headers), so that a header nobody includes yet keeps the rule too.
# The wing for Windows, say:
#   korveld_library(korveld_windows DIRECTORY platform/windows
#                   SOURCES platform/windows/windows_display.cpp LINKS korveld_platform)
function(korveld_library name)
  cmake_parse_arguments(PARSE_ARGV 1 library "EXCLUDE_FROM_ALL" "DIRECTORY" "HEADERS;SOURCES;CONFIGURED;LINKS")
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  set(exclude "")
  if(library_EXCLUDE_FROM_ALL)
    set(exclude EXCLUDE_FROM_ALL)
  endif()
  korveld_fill_include_root(${root} ${library_DIRECTORY} "${library_HEADERS}" "${library_CONFIGURED}" exported)

  if(library_SOURCES)
    add_library(${name} STATIC ${exclude} ${library_SOURCES})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC korveld_build_options ${library_LINKS})
  else()
    add_library(${name} INTERFACE ${exclude})
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE korveld_build_options ${library_LINKS})
  endif()
  korveld_check_headers(${name} ${root} "${exported}" "${exclude}")
endfunction()

# Links in <root> to the headers of <directory> (or only to <named> ones,
# where that list is not empty), the headers made from the
# <configured> templates, and no stale link left from an earlier
# configuration; <result> is every header the root holds.
function(korveld_fill_include_root root directory named configured result)
  set(prefix "${directory}/")
  if(directory STREQUAL ".")
    set(prefix "")
  endif()
  file(MAKE_DIRECTORY ${root}/${prefix})
  if(named)
    list(TRANSFORM named PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE headers)
  else()
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${prefix}*.hpp)
  endif()
  set(exported "")
  foreach(header ${headers})
    cmake_path(GET header FILENAME file)
    file(CREATE_LINK ${header} ${root}/${prefix}${file} SYMBOLIC)
    list(APPEND exported ${root}/${prefix}${file})
  endforeach()
  foreach(template ${configured})
    string(REGEX REPLACE "\\.in$" "" made ${template})
    configure_file(${template} ${root}/${made} @ONLY)
    list(APPEND exported ${root}/${made})
  endforeach()
  # A header removed or moved leaves no link behind to compile against.
  file(GLOB_RECURSE present LIST_DIRECTORIES false ${root}/*)
  foreach(file ${present})
    if(IS_SYMLINK ${file} AND NOT file IN_LIST exported)
      file(REMOVE ${file})
    endif()
  endforeach()
  set(${result} ${exported} PARENT_SCOPE)
endfunction()

# <name>_headers: one source for each header of <root>, which includes it
# and nothing else, compiled with the library's roots only.
function(korveld_check_headers name root headers exclude)
  set(checks "")
  foreach(header ${headers})
    cmake_path(RELATIVE_PATH header BASE_DIRECTORY ${root} OUTPUT_VARIABLE included)
    string(MAKE_C_IDENTIFIER ${included} check)
    set(check ${PROJECT_BINARY_DIR}/header_checks/${name}/${check}.cpp)
    file(CONFIGURE OUTPUT ${check} CONTENT "#include \"${included}\"\n")
    list(APPEND checks ${check})
  endforeach()
  file(GLOB stale ${PROJECT_BINARY_DIR}/header_checks/${name}/*.cpp)
  foreach(check ${checks})
    list(REMOVE_ITEM stale ${check})
  endforeach()
  if(stale)
    file(REMOVE ${stale})
  endif()
  if(checks)
    add_library(${name}_headers OBJECT ${exclude} ${checks})
    target_link_libraries(${name}_headers PRIVATE ${name})
  endif()
endfunction()
