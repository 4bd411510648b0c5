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
# The page's scripts are ES modules, each importing what it uses, bundled
# into two scripts from their two entries: web_head.js, which runs in the
# page's head (the room across the page, the listeners, so that no key
# pressed while the page loads is lost, and the module compiled from its
# base64 as the page is read), and web_page.js, after the module's glue,
# which stays in a script element of its own as it is not strict. The
# bundler is esbuild, Debian's package: one binary with no packages of its
# own from npm to pin, that bundles these files as they are, each module's
# names kept apart in one function. Each entry begins with 'use strict',
# which esbuild keeps at the top of its bundle, so that the bundles are
# strict as the modules are. The bundles, and the module's glue beside them,
# are minified: the browser parses every script the page holds before the
# program can start, and shorter text parses sooner.
find_program(ESBUILD esbuild REQUIRED)
find_program(NODE NAMES node nodejs REQUIRED)
file(GLOB page_modules CONFIGURE_DEPENDS ${web_dir}/*.js)
list(REMOVE_ITEM page_modules ${web_dir}/web_library.js)
set(head_script ${PROJECT_BINARY_DIR}/korveld_head.js)
set(page_script ${PROJECT_BINARY_DIR}/korveld_page.js)
# Written at build time: the cursor's blink as an image, a module the page's
# scripts import by the name korveld-cursor-image.
set(blink_image ${PROJECT_BINARY_DIR}/web_cursor_image_data.js)
add_custom_command(OUTPUT ${blink_image}
  COMMAND ${NODE} ${PROJECT_SOURCE_DIR}/cmake/web_cursor_image.mjs ${blink_image}
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/web_cursor_image.mjs ${web_dir}/web_blink_phase.js
  VERBATIM)
set(minify ${ESBUILD} --minify --charset=utf8 --log-level=warning)
set(bundle ${minify} --bundle --format=iife)
add_custom_command(OUTPUT ${head_script}
  COMMAND ${bundle} --global-name=korveldHead --outfile=${head_script} ${web_dir}/web_head.js
  DEPENDS ${page_modules} ${web_dir}/package.json
  VERBATIM)
add_custom_command(OUTPUT ${page_script}
  COMMAND ${bundle} --alias:korveld-cursor-image=${blink_image} --outfile=${page_script} ${web_dir}/web_page.js
  DEPENDS ${page_modules} ${web_dir}/package.json ${blink_image}
  VERBATIM)
# The glue as emscripten writes it stays for node, which the tests run it in;
# the page has its minified copy, a script as the glue is, not a module.
set(module_scripts ${PROJECT_BINARY_DIR}/korveld_glue.js)
add_custom_command(OUTPUT ${module_scripts}
  COMMAND ${minify} --outfile=${module_scripts} $<TARGET_FILE:korveld_page_program>
  DEPENDS korveld_page_program
  VERBATIM)
set(page_parts ${web_dir}/web_page.html ${web_dir}/web_page.css ${web_dir}/web_help.html
  ${head_script} ${module_scripts} ${page_script})
find_program(BASE64 base64 REQUIRED)
add_custom_command(OUTPUT ${page}
  COMMAND ${CMAKE_COMMAND}
    -DTEMPLATE=${web_dir}/web_page.html -DOUTPUT=${page} -DPARTS=STYLE|HELP|HEAD_SCRIPTS|MODULE_SCRIPTS|SCRIPTS
    -DWASM=${PROJECT_BINARY_DIR}/korveld.wasm -DBASE64=${BASE64}
    -DSTYLE=${web_dir}/web_page.css -DHELP=${web_dir}/web_help.html
    -DHEAD_SCRIPTS=${head_script} -DMODULE_SCRIPTS=${module_scripts} -DSCRIPTS=${page_script}
    -P ${PROJECT_SOURCE_DIR}/cmake/assemble_page.cmake
  DEPENDS korveld_page_program ${page_parts} ${PROJECT_SOURCE_DIR}/cmake/assemble_page.cmake
  VERBATIM)
add_custom_target(korveld_page ALL DEPENDS ${page})
