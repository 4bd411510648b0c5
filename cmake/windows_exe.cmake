# korveld_windows_exe(<target>) makes <target> the exe korveld ships for
# Windows: a 64-bit console (CUI) program, static, so that it imports only
# DLLs that every Windows has; with ASLR, high-entropy ASLR and DEP; for
# Windows 7 and later; with korveld's icon, its manifest and a version
# resource from the project's version. The stack protector is on for the
# whole build (cmake/hardening.cmake), the libraries' code included.
enable_language(RC)

set(korveld_windows_packaging ${PROJECT_SOURCE_DIR}/packaging/windows)

# The copyright line of the package's copyright file, as the version
# resource shows it.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/copyright korveld_copyright_line REGEX "^Copyright: " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright: " "Copyright " korveld_copyright "${korveld_copyright_line}")

function(korveld_windows_exe target)
  # Windows reads both versions as four numbers.
  set(korveld_file_version ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
  string(REPLACE "." "," korveld_version_commas ${korveld_file_version})
  set(korveld_description "korveld ${PROJECT_VERSION}: loudspeaker L and T pad designer")
  set(korveld_icon ${korveld_windows_packaging}/korveld.ico)
  set(korveld_manifest ${CMAKE_CURRENT_BINARY_DIR}/${target}.exe.manifest)
  set(resources ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${korveld_windows_packaging}/korveld.exe.manifest.in ${korveld_manifest} @ONLY)
  configure_file(${korveld_windows_packaging}/korveld.rc.in ${resources} @ONLY)
  target_sources(${target} PRIVATE ${resources})
  set_source_files_properties(${resources} PROPERTIES OBJECT_DEPENDS "${korveld_icon};${korveld_manifest}")

  # No time stamp in the header, so that a build repeats byte for byte.
  target_link_options(${target} PRIVATE
    -static -mconsole
    LINKER:--dynamicbase LINKER:--high-entropy-va LINKER:--nxcompat
    LINKER:--major-subsystem-version,6 LINKER:--minor-subsystem-version,1
    LINKER:--no-insert-timestamp)
endfunction()
