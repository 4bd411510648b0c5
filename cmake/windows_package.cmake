# The zip korveld ships for Windows (target korveld_zip, which
# scripts/windows builds): a folder with korveld.exe, its text for Windows
# users (korveld.txt, which the help names) and the copyright file.
set(korveld_zip_name korveld-${PROJECT_VERSION}-windows-x86_64)
set(korveld_zip ${PROJECT_BINARY_DIR}/${korveld_zip_name}.zip)
set(korveld_zip_folder korveld-${PROJECT_VERSION})
set(korveld_zip_stage ${PROJECT_BINARY_DIR}/zip/${korveld_zip_folder})
set(korveld_to_windows_text ${PROJECT_SOURCE_DIR}/packaging/windows/windows_text.sh)

file(MAKE_DIRECTORY ${korveld_zip_stage})
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/korveld.txt.in ${PROJECT_BINARY_DIR}/zip/korveld.txt @ONLY)
add_custom_command(OUTPUT ${korveld_zip_stage}/korveld.txt
                   COMMAND ${korveld_to_windows_text} ${PROJECT_BINARY_DIR}/zip/korveld.txt ${korveld_zip_stage}/korveld.txt
                   DEPENDS ${PROJECT_BINARY_DIR}/zip/korveld.txt ${korveld_to_windows_text})
add_custom_command(OUTPUT ${korveld_zip_stage}/copyright.txt
                   COMMAND ${korveld_to_windows_text} ${PROJECT_SOURCE_DIR}/packaging/copyright ${korveld_zip_stage}/copyright.txt
                   DEPENDS ${PROJECT_SOURCE_DIR}/packaging/copyright ${korveld_to_windows_text})
# The zip repeats byte for byte, as the exe does: its entries in a fixed
# order, each dated at the release in the changelog, and without the owners
# and extra times that -X leaves out. Made anew each time, so that nothing
# of an older zip stays in it.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog.in korveld_release_line REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- .*  " "" korveld_release_date "${korveld_release_line}")
set(korveld_zip_entries ${korveld_zip_folder}/ ${korveld_zip_folder}/korveld.exe ${korveld_zip_folder}/korveld.txt ${korveld_zip_folder}/copyright.txt)
add_custom_command(OUTPUT ${korveld_zip}
                   COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:korveld> ${korveld_zip_stage}/korveld.exe
                   COMMAND touch -d ${korveld_release_date} ${korveld_zip_entries}
                   COMMAND ${CMAKE_COMMAND} -E rm -f ${korveld_zip}
                   COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -q -X ${korveld_zip} ${korveld_zip_entries}
                   WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/zip
                   DEPENDS korveld ${korveld_zip_stage}/korveld.txt ${korveld_zip_stage}/copyright.txt
                   COMMENT "Packing ${korveld_zip_name}.zip"
                   VERBATIM)
add_custom_target(korveld_zip DEPENDS ${korveld_zip})
