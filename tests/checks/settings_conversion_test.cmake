# The build settings as configuring korveld turns them into the settings
# header: UTF-8 in, code page 437 codes out, and a setting the screens cannot
# show stops the configuration with a message naming it. Run with cmake -P;
# each case configures the header in a cmake of its own, as a refusal ends
# the cmake that meets it.

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/settings.cmake)

if(DEFINED HEADER_DIR)
  korveld_settings_header(${HEADER_DIR} "${NAME}" "${STREET}" "${TOWN}")
  if(korveld_refused_settings)
    message(FATAL_ERROR "${korveld_refusals}")
  endif()
  return()
endif()

set(work ${CMAKE_CURRENT_BINARY_DIR}/settings_conversion)
set(failures 0)

# Configures the header with <setting> set to <value> (the others plain) and
# sets result, errors (blanks and line breaks as one blank, since CMake
# wraps its messages) and header in the caller.
function(configure_setting setting value)
  set(NAME "J. SMITH")
  set(STREET "12 MAIN ST")
  set(TOWN "SPRINGFIELD")
  set(${setting} "${value}")
  file(REMOVE_RECURSE ${work})
  execute_process(COMMAND ${CMAKE_COMMAND} -DHEADER_DIR=${work} "-DNAME=${NAME}" "-DSTREET=${STREET}"
                          "-DTOWN=${TOWN}" -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  string(REGEX REPLACE "[ \n]+" " " errors "${errors}")
  set(header "")
  if(EXISTS ${work}/designer/settings.hpp)
    file(READ ${work}/designer/settings.hpp header)
  endif()
  set(status "${status}" PARENT_SCOPE)
  set(errors "${errors}" PARENT_SCOPE)
  set(header "${header}" PARENT_SCOPE)
endfunction()

function(fail description)
  message(SEND_ERROR "${description}")
  math(EXPR count "${failures} + 1")
  set(failures ${count} PARENT_SCOPE)
endfunction()

# <constant> is the header's name for the setting; <literal> its expected body.
function(expect_literal setting value constant literal)
  configure_setting(${setting} "${value}")
  string(FIND "${header}" "${constant} = \"${literal}\";" found)
  if(NOT status EQUAL 0 OR found EQUAL -1)
    fail("${setting}=\"${value}\": wanted ${constant} = \"${literal}\"; got status ${status}\n${errors}\n${header}")
  endif()
  set(failures ${failures} PARENT_SCOPE)
endfunction()

function(expect_refusal setting value message)
  configure_setting(${setting} "${value}")
  string(FIND "${errors}" "${message}" found)
  if(status EQUAL 0 OR found EQUAL -1)
    fail("${setting}=\"${value}\": wanted a refusal saying\n  ${message}\ngot status ${status}\n${errors}")
  endif()
  set(failures ${failures} PARENT_SCOPE)
endfunction()

string(ASCII 7 bell)
string(ASCII 194 160 no_break_space)
string(ASCII 233 latin1_e_acute)
string(ASCII 193 129 overlong_a)
string(ASCII 224 129 129 overlong_a_in_three)
string(ASCII 237 160 128 surrogate)
string(ASCII 226 130 cut_short_euro)
string(ASCII 128 lone_continuation)
string(ASCII 245 128 128 128 past_unicode)
string(REPEAT "É" 64 name_of_64)
string(REPEAT "É" 65 name_of_65)
string(REPEAT "\\220" 64 literal_of_64)
string(REPEAT "Ö" 74 street_of_74)
string(REPEAT "\\231" 74 literal_of_74)
string(REPEAT "A" 75 street_of_75)

# Each character becomes its own code: É 144, Å 143, Ö 153, not their UTF-8 bytes.
expect_literal(NAME "JOSÉ ÅNGSTRÖM" designerName "JOS\\220 \\217NGSTR\\231M")
expect_literal(STREET "12 RUE DE L'ÉGLISE" streetAddress "12 RUE DE L'\\220GLISE")
expect_literal(TOWN "MÜNCHEN" townLine "M\\232NCHEN")
# Quotes and backslashes stay text; an octal escape is not lengthened by a
# digit after it, as a hexadecimal one would be.
expect_literal(NAME "A \"B\" \\C" designerName "A \\\"B\\\" \\\\C")
expect_literal(NAME "É1F" designerName "\\2201F")
# A semicolon, CMake's list separator, is text like any other character.
expect_literal(NAME "SMITH; JONES" designerName "SMITH; JONES")
# The glyphs of the codes under 32 and of 255 are characters like any other;
# a blank is 32, not the code 0 that shares its glyph.
expect_literal(NAME "☺ ½░${no_break_space}" designerName "\\001 \\253\\260\\377")
expect_literal(NAME "" designerName "")
# The room is counted in characters, not in UTF-8 bytes.
expect_literal(NAME "${name_of_64}" designerName "${literal_of_64}")
expect_literal(STREET "${street_of_74}" streetAddress "${literal_of_74}")

expect_refusal(NAME "JOSÉ €" "KORVELD_DESIGNER_NAME holds \"€\" (U+20AC), which code page 437")
expect_refusal(TOWN "ZÜRICH ✓" "KORVELD_TOWN holds \"✓\" (U+2713), which code page 437")
expect_refusal(STREET "A${bell}B" "KORVELD_STREET holds U+0007, which code page 437")
expect_refusal(NAME "JOS${latin1_e_acute}" "KORVELD_DESIGNER_NAME is not UTF-8 text: byte 4 (0xE9)")
expect_refusal(NAME "${overlong_a}" "KORVELD_DESIGNER_NAME is not UTF-8 text: byte 1 (0xC1)")
expect_refusal(NAME "X${overlong_a_in_three}" "KORVELD_DESIGNER_NAME is not UTF-8 text: byte 2 (0xE0)")
expect_refusal(NAME "X${surrogate}" "KORVELD_DESIGNER_NAME is not UTF-8 text: byte 2 (0xED)")
expect_refusal(NAME "AB${cut_short_euro}" "KORVELD_DESIGNER_NAME is not UTF-8 text: byte 3 (0xE2)")
expect_refusal(NAME "${lone_continuation}" "KORVELD_DESIGNER_NAME is not UTF-8 text: byte 1 (0x80)")
expect_refusal(NAME "${past_unicode}" "KORVELD_DESIGNER_NAME is not UTF-8 text: byte 1 (0xF5)")
expect_refusal(NAME "${name_of_65}" "KORVELD_DESIGNER_NAME is 65 characters long; its line on the screens has room for 64")
expect_refusal(STREET "${street_of_75}" "KORVELD_STREET is 75 characters long; its line on the screens has room for 74")

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} cases failed")
endif()
