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
  -sINCOMING_MODULE_JS_API=[instantiateWasm]
  -sTEXTDECODER=2
  -sEXPORTED_FUNCTIONS=[_korveldRun,_korveldScreen,_korveldGeometry,_korveldGlyphs,_korveldPalette,_korveldAttributes]
  --js-library=${web_dir}/web_library.js)

set(page ${PROJECT_BINARY_DIR}/korveld.html)
# The page's scripts, each with one job, in the order they run: the room
# across the page, the key mapping and the listeners from the page's head,
# so that no key pressed while the page loads is lost, and the loader,
# which compiles the module from its base64 as the page is read; then the module's glue, in a script
# element of its own, as it is not strict; then its machine and the page.
set(head_scripts ${web_dir}/web_room.js ${web_dir}/web_keys.js ${web_dir}/web_input.js ${web_dir}/web_loader.js)
set(blink_image ${PROJECT_BINARY_DIR}/web_cursor_image_data.js)
set(module_scripts $<TARGET_FILE:korveld_page_program>)
set(scripts ${web_dir}/web_machine.js ${web_dir}/web_palette.js ${web_dir}/web_canvas_size.js
  ${web_dir}/web_screen.js ${web_dir}/web_cursor.js ${web_dir}/web_screen_text.js ${web_dir}/web_announcer.js ${web_dir}/web_entry.js
  ${web_dir}/web_copy.js ${web_dir}/web_help.js ${blink_image} ${web_dir}/web_blink.js ${web_dir}/web_run.js ${web_dir}/web_page.js)
# Written at build time: the cursor's blink as an image, for its script.
find_program(NODE NAMES node nodejs REQUIRED)
add_custom_command(OUTPUT ${blink_image}
  COMMAND ${NODE} ${web_dir}/web_cursor_image.js ${blink_image}
  DEPENDS ${web_dir}/web_cursor_image.js ${web_dir}/web_blink.js
  VERBATIM)
set(page_parts ${web_dir}/web_page.html ${web_dir}/web_page.css ${web_dir}/web_help.html
  ${head_scripts} ${module_scripts} ${scripts})
list(JOIN head_scripts "|" head_scripts_part)
list(JOIN scripts "|" scripts_part)
find_program(BASE64 base64 REQUIRED)
add_custom_command(OUTPUT ${page}
  COMMAND ${CMAKE_COMMAND}
    -DTEMPLATE=${web_dir}/web_page.html -DOUTPUT=${page} -DPARTS=STYLE|HELP|HEAD_SCRIPTS|MODULE_SCRIPTS|SCRIPTS
    -DWASM=${PROJECT_BINARY_DIR}/korveld.wasm -DBASE64=${BASE64}
    -DSTYLE=${web_dir}/web_page.css -DHELP=${web_dir}/web_help.html
    -DHEAD_SCRIPTS=${head_scripts_part} -DMODULE_SCRIPTS=${module_scripts} -DSCRIPTS=${scripts_part}
    -P ${PROJECT_SOURCE_DIR}/cmake/assemble_page.cmake
  DEPENDS korveld_page_program ${page_parts} ${PROJECT_SOURCE_DIR}/cmake/assemble_page.cmake
  VERBATIM)
add_custom_target(korveld_page ALL DEPENDS ${page})
