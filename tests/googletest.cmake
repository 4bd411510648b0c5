# The Windows build's GoogleTest, built from its sources with this build's
# compiler, as the GTest:: targets that Debian's package gives the native
# build, with its own options: korveld's are on korveld's targets alone.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${KORVELD_GOOGLETEST_SOURCE} googletest EXCLUDE_FROM_ALL SYSTEM)
