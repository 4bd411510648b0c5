# Each library of the house exports its own headers and nothing else, so that
# a header of a higher floor, included from a lower one, does not compile:
# the linker alone would let an inline header through.
#
#   korveld_library(<name> DIRECTORY <directory>
#                   [SOURCES <file>...] [CONFIGURED <file>.in...] [LINKS <library>...]
#                   [EXCLUDE_FROM_ALL])
#
# <directory> (relative to the calling CMakeLists.txt, "." for its own) holds
# the library's headers: its *.hpp files, not those of its subdirectories,
# which are wings of their own. They are included as "<directory>/<file>.hpp",
# through the library's include root, build/include/<name>, which holds a
# link to each of them and nothing else. A CONFIGURED file is made from its
# template at configure time into the same root, without the ".in". LINKS are
# the floors below, PUBLIC, so their roots come along. Without SOURCES the
# library is headers only.
#
# Every header is also compiled alone with only this library's roots (target
# <name>_headers), so that a header nobody includes yet keeps the rule too.
# The wing for Windows, say:
#   korveld_library(korveld_windows DIRECTORY platform/windows
#                   SOURCES platform/windows/windows_display.cpp LINKS korveld_platform)
function(korveld_library name)
  cmake_parse_arguments(PARSE_ARGV 1 library "EXCLUDE_FROM_ALL" "DIRECTORY" "SOURCES;CONFIGURED;LINKS")
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  set(prefix "${library_DIRECTORY}/")
  if(library_DIRECTORY STREQUAL ".")
    set(prefix "")
  endif()
  set(exclude "")
  if(library_EXCLUDE_FROM_ALL)
    set(exclude EXCLUDE_FROM_ALL)
  endif()

  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${prefix}*.hpp)
  set(exported "")
  file(MAKE_DIRECTORY ${root}/${prefix})
  foreach(header ${headers})
    cmake_path(GET header FILENAME file)
    set(link ${root}/${prefix}${file})
    file(CREATE_LINK ${header} ${link} SYMBOLIC)
    list(APPEND exported ${link})
  endforeach()
  foreach(template ${library_CONFIGURED})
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

  if(library_SOURCES)
    add_library(${name} STATIC ${exclude} ${library_SOURCES})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${library_LINKS})
  else()
    add_library(${name} INTERFACE ${exclude})
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${library_LINKS})
  endif()

  set(checks "")
  foreach(header ${exported})
    cmake_path(RELATIVE_PATH header BASE_DIRECTORY ${root} OUTPUT_VARIABLE included)
    string(MAKE_C_IDENTIFIER ${included} check)
    set(check ${PROJECT_BINARY_DIR}/header_checks/${name}/${check}.cpp)
    file(CONFIGURE OUTPUT ${check} CONTENT "#include \"${included}\"\n")
    list(APPEND checks ${check})
  endforeach()
  if(checks)
    add_library(${name}_headers OBJECT ${exclude} ${checks})
    target_link_libraries(${name}_headers PRIVATE ${name})
  endif()
endfunction()
