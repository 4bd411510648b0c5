# The web build: the program as korveld.js and its WebAssembly korveld.wasm,
# and korveld.html, the page with both and its scripts written into it.
set(web_dir ${CMAKE_CURRENT_SOURCE_DIR}/platform/web)

add_executable(korveld_page_program web_main.cpp)
target_link_libraries(korveld_page_program PRIVATE korveld_core korveld_web)
set_target_properties(korveld_page_program PROPERTIES
  OUTPUT_NAME korveld
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}
  LINK_DEPENDS ${web_dir}/web_library.js)
# Asyncify lets webWaitKey suspend the program deep in its calls and leaves
# the C++ as it is. The WebAssembly, its memory image included, is
# korveld.wasm beside the script: the page carries it as base64 of its own
# and compiles it once (web_loader.js), node reads the file.
target_link_options(korveld_page_program PRIVATE
  -sASYNCIFY
  -sASYNCIFY_IMPORTS=[webWaitKey]
  -sASYNCIFY_STACK_SIZE=16384
  -sMODULARIZE
  -sEXPORT_NAME=createKorveld
  -sENVIRONMENT=web,node
  -sNODEJS_CATCH_EXIT=0
  -sNODEJS_CATCH_REJECTION=0
  -sINITIAL_MEMORY=1MB
  -sTOTAL_STACK=256KB
  -sEXPORTED_FUNCTIONS=[_korveldRun,_korveldScreen,_korveldGlyphs,_korveldPalette,_korveldAttributes]
  --js-library=${web_dir}/web_library.js)

set(page ${PROJECT_BINARY_DIR}/korveld.html)
set(page_parts ${web_dir}/web_page.html ${web_dir}/web_page.css ${web_dir}/web_loader.js ${web_dir}/web_machine.js
  ${web_dir}/web_page.js)
find_program(BASE64 base64 REQUIRED)
add_custom_command(OUTPUT ${page}
  COMMAND ${CMAKE_COMMAND}
    -DTEMPLATE=${web_dir}/web_page.html -DSTYLE=${web_dir}/web_page.css -DPROGRAM=$<TARGET_FILE:korveld_page_program>
    -DWASM=${PROJECT_BINARY_DIR}/korveld.wasm -DBASE64=${BASE64} -DLOADER=${web_dir}/web_loader.js
    -DMACHINE=${web_dir}/web_machine.js -DPAGE=${web_dir}/web_page.js -DOUTPUT=${page}
    -P ${PROJECT_SOURCE_DIR}/cmake/assemble_page.cmake
  DEPENDS korveld_page_program ${page_parts} ${PROJECT_SOURCE_DIR}/cmake/assemble_page.cmake
  VERBATIM)
add_custom_target(korveld_page ALL DEPENDS ${page})
