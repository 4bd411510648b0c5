# The header made from the build settings: the designer name and the contact
# lines, each as the code page 437 codes the screens show.

include(${CMAKE_CURRENT_LIST_DIR}/cp437.cmake)

# Each setting's line must fit in one row. A line that fills all 80 columns
# wraps at once, and its line end then leaves an empty row under it, so a
# line has 79 cells: " DESIGNED BY : " leaves 64 for the name (the quit
# screen's eight blanks before it and one after it leave more), and the five
# blanks before the street and the town leave 74.
# Writes <directory>/designer/settings.hpp from the three settings' values.
# When one cannot be shown, nothing is written: the caller's
# korveld_refused_settings names the settings refused, and korveld_refusals
# says why, a line each, for the caller to stop with. The stop is the
# caller's, so that the message shows without a call stack.
function(korveld_settings_header directory name street town)
  set_property(GLOBAL PROPERTY korveld_refused_settings "")
  set_property(GLOBAL PROPERTY korveld_refusals "")
  set(korveld_name_room 64)
  set(korveld_address_room 74)
  korveld_cp437_literal(KORVELD_DESIGNER_NAME "${name}" ${korveld_name_room} KORVELD_DESIGNER_NAME_LITERAL)
  korveld_cp437_literal(KORVELD_STREET "${street}" ${korveld_address_room} KORVELD_STREET_LITERAL)
  korveld_cp437_literal(KORVELD_TOWN "${town}" ${korveld_address_room} KORVELD_TOWN_LITERAL)
  get_property(refused GLOBAL PROPERTY korveld_refused_settings)
  get_property(refusals GLOBAL PROPERTY korveld_refusals)
  set(korveld_refused_settings "${refused}" PARENT_SCOPE)
  set(korveld_refusals "${refusals}" PARENT_SCOPE)
  if(NOT refused)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../src/designer/settings.hpp.in
                   ${directory}/designer/settings.hpp @ONLY)
  endif()
endfunction()

# A refused setting is not kept in the cache, where it would stop every later
# configuration: each of <settings> that is in <refused> goes back to the
# value last taken, or is dropped, so that its default applies again. Each
# setting taken is remembered for that. Appends to the caller's
# korveld_refusals what became of each refused one.
function(korveld_settings_put_back settings refused)
  set(told "")
  foreach(setting IN LISTS settings)
    if(NOT setting IN_LIST refused)
      set(KORVELD_TAKEN_${setting} "${${setting}}" CACHE INTERNAL "The last value of ${setting} taken")
    elseif(DEFINED CACHE{KORVELD_TAKEN_${setting}})
      get_property(help CACHE ${setting} PROPERTY HELPSTRING)
      set(${setting} "$CACHE{KORVELD_TAKEN_${setting}}" CACHE STRING "${help}" FORCE)
      string(APPEND told "${setting} is kept at \"$CACHE{KORVELD_TAKEN_${setting}}\", its value before.\n")
    else()
      unset(${setting} CACHE)
      string(APPEND told "${setting} is not kept: the next configuration takes its default.\n")
    endif()
  endforeach()
  set(korveld_refusals "${korveld_refusals}${told}" PARENT_SCOPE)
endfunction()

# Sets <out> to <refusals> and how to set a refused setting anew or back to
# its default, for message(FATAL_ERROR), which the caller calls so that no
# call stack follows. Each line is indented so that CMake shows the lines as
# they are: it would fill them as one paragraph, and widen the blanks after a
# full stop inside the values.
function(korveld_settings_refusal out refusals anew default)
  string(REGEX REPLACE "([^\n]+)" " \\1" shown "${refusals}Set it anew with ${anew}, or back to its default with ${default}.")
  set(${out} "${shown}" PARENT_SCOPE)
endfunction()
