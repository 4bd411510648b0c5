# Puts the page together: the template with its style, its scripts and the
# program's WebAssembly as base64 written into it, so that the page is one
# file that needs nothing else.
#   cmake -DTEMPLATE=... -DSTYLE=... -DPROGRAM=... -DWASM=... -DBASE64=... -DLOADER=... -DMACHINE=... -DPAGE=...
#         -DOUTPUT=... -P assemble_page.cmake
file(READ "${TEMPLATE}" page)
foreach(part STYLE PROGRAM LOADER MACHINE PAGE)
  file(READ "${${part}}" text)
  # A script holding this would end its own element early.
  string(FIND "${text}" "</script" closing)
  if(NOT closing EQUAL -1)
    message(FATAL_ERROR "${${part}} holds </script and cannot be written into the page")
  endif()
  string(REPLACE "@${part}@" "${text}" page "${page}")
endforeach()
execute_process(COMMAND "${BASE64}" -w 0 "${WASM}" OUTPUT_VARIABLE module RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${BASE64} could not read ${WASM}")
endif()
string(REPLACE "@MODULE@" "${module}" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
