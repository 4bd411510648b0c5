# The Windows build's GoogleTest, built from its sources with this build's
# compiler, as the GTest:: targets that Debian's package gives the native
# build. Its own warnings are not korveld's: the directory's options are
# left out of it.
get_directory_property(korveld_options COMPILE_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${KORVELD_GOOGLETEST_SOURCE} googletest EXCLUDE_FROM_ALL SYSTEM)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${korveld_options}")
