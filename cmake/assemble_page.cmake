# Puts the page together: the template with its style and scripts written
# into it, so that the page is one file that needs nothing else.
#   cmake -DTEMPLATE=... -DSTYLE=... -DPROGRAM=... -DMACHINE=... -DPAGE=... -DOUTPUT=... -P assemble_page.cmake
file(READ "${TEMPLATE}" page)
foreach(part STYLE PROGRAM MACHINE PAGE)
  file(READ "${${part}}" text)
  # A script holding this would end its own element early.
  string(FIND "${text}" "</script" closing)
  if(NOT closing EQUAL -1)
    message(FATAL_ERROR "${${part}} holds </script and cannot be written into the page")
  endif()
  string(REPLACE "@${part}@" "${text}" page "${page}")
endforeach()
file(WRITE "${OUTPUT}" "${page}")
