# The Windows build: korveld.exe, a console program for conhost and Windows
# Terminal.
add_executable(korveld main.cpp)
target_link_libraries(korveld PRIVATE korveld_core korveld_windows korveld_command_line)
# At the top of the build tree, as on the terminal.
set_target_properties(korveld PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
# Static, hardened, with its icon, manifest and version resource.
korveld_windows_exe(korveld)
