# The header made from the build settings: the designer name and the contact
# lines, each as the code page 437 codes the screens show.

include(${CMAKE_CURRENT_LIST_DIR}/cp437.cmake)

# Each setting's line must fit in one row. A line that fills all 80 columns
# wraps at once, and its line end then leaves an empty row under it, so a
# line has 79 cells: " DESIGNED BY : " leaves 64 for the name (the quit
# screen's eight blanks before it and one after it leave more), and the five
# blanks before the street and the town leave 74.
# Writes <directory>/designer/settings.hpp from the three settings' values.
function(korveld_settings_header directory name street town)
  set(korveld_name_room 64)
  set(korveld_address_room 74)
  korveld_cp437_literal(KORVELD_DESIGNER_NAME "${name}" ${korveld_name_room} KORVELD_DESIGNER_NAME_LITERAL)
  korveld_cp437_literal(KORVELD_STREET "${street}" ${korveld_address_room} KORVELD_STREET_LITERAL)
  korveld_cp437_literal(KORVELD_TOWN "${town}" ${korveld_address_room} KORVELD_TOWN_LITERAL)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../src/designer/settings.hpp.in
                 ${directory}/designer/settings.hpp @ONLY)
endfunction()
