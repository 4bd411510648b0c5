# Puts the page together: the template with its parts written into it, so
# that the page is one file that needs nothing else. Each part is a list of
# files, separated by "|", that takes the place of @NAME@ in the template:
# a part whose name ends in SCRIPTS puts its files in one script element, in
# order, which a browser compiles and runs at less cost than one element a
# file (the files then share one mode, strict or not, their first file's);
# any other part is the files' text as it is. The comments and the
# indentation are for the sources' readers and stay out of the page:
# whole-line comments in scripts, all of them in style, and the blanks that
# begin a line in both (no script here has a string across lines). The
# program's WebAssembly, WASM, takes the place of @MODULE@ as base64, which
# BASE64 (coreutils' base64) writes.
#   cmake -DTEMPLATE=... -DOUTPUT=... -DWASM=... -DBASE64=... -DPARTS="STYLE|HEAD_SCRIPTS|..."
#         -DSTYLE=a.css -DHEAD_SCRIPTS="a.js|b.js" ... -P assemble_page.cmake
file(READ "${TEMPLATE}" page)
string(REPLACE "|" ";" parts "${PARTS}")
foreach(part IN LISTS parts)
  string(REPLACE "|" ";" files "${${part}}")
  set(written "")
  foreach(name IN LISTS files)
    file(READ "${name}" text)
    if(name MATCHES "\\.css$")
      string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/\n?" "" text "${text}")
      string(REGEX REPLACE "\n[ \t]+" "\n" text "${text}")
    endif()
    if(part MATCHES "SCRIPTS$")
      string(REGEX REPLACE "(^|\n)[ \t]*//[^\n]*" "" text "${text}")
      string(REGEX REPLACE "\n[ \t]+" "\n" text "${text}")
      # A script holding this would end its own element early.
      string(FIND "${text}" "</script" closing)
      if(NOT closing EQUAL -1)
        message(FATAL_ERROR "${name} holds </script and cannot be written into the page")
      endif()
    endif()
    string(APPEND written "${text}")
  endforeach()
  if(part MATCHES "SCRIPTS$")
    set(written "<script>\n${written}</script>")
  endif()
  string(REPLACE "@${part}@" "${written}" page "${page}")
endforeach()
execute_process(COMMAND "${BASE64}" -w 0 "${WASM}" OUTPUT_VARIABLE module RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${BASE64} could not read ${WASM}")
endif()
string(REPLACE "@MODULE@" "${module}" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
