# cpack makes a Debian package of the installed files, laid out as Debian
# wants them: the copyright file and the changelog under
# /usr/share/doc/korveld, both compressed where Debian compresses them.
set(KORVELD_MAINTAINER "korveld maintainers <korveld@example.org>" CACHE STRING
    "Maintainer of the Debian package, as Name <address>")
include(${CMAKE_CURRENT_LIST_DIR}/settings.cmake)
set(korveld_refusals "")
if(NOT KORVELD_MAINTAINER MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$")
  set(korveld_refusals "KORVELD_MAINTAINER must read Name <address>, not \"${KORVELD_MAINTAINER}\".\n")
  korveld_settings_put_back(KORVELD_MAINTAINER KORVELD_MAINTAINER)
  korveld_settings_refusal(refusal "${korveld_refusals}" "-DKORVELD_MAINTAINER=\"Name <address>\"" "-UKORVELD_MAINTAINER")
  message(FATAL_ERROR "${refusal}")
endif()
korveld_settings_put_back(KORVELD_MAINTAINER "")

# The changelog's latest entry names the version it releases, so that the
# two cannot part.
set(changelog_source ${PROJECT_SOURCE_DIR}/packaging/changelog.in)
file(STRINGS ${changelog_source} changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^korveld \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog.in does not begin with an entry for ${PROJECT_VERSION}")
endif()
set(package_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${PROJECT_NAME})
configure_file(${changelog_source} changelog @ONLY)
# Debian names a native package's changelog changelog.gz.
add_custom_command(OUTPUT changelog.gz
                   COMMAND gzip -9 -n -k -f changelog
                   DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog
                   COMMENT "Compressing the changelog")
add_custom_target(korveld_changelog ALL DEPENDS changelog.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${package_doc_dir})

# A stripped install (cpack, cmake --install --strip) also drops the
# compiler's notes, as Debian's own stripping does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:korveld>\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korveld)
set(CPACK_PACKAGE_CONTACT "${KORVELD_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KORVELD_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "loudspeaker L and T pad designer for the text terminal")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${PROJECT_SOURCE_DIR}/packaging/description)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# cpack installs the one component, named, so that the list of what it staged
# goes to install_manifest_Unspecified.txt: install_manifest.txt stays the
# list of what cmake --install put in place, for the uninstall target.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
include(CPack)

# Takes away what cmake --install put in place from this build directory,
# by the list it left (cmake --build DIR --target uninstall).
add_custom_target(uninstall
                  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${PROJECT_BINARY_DIR}/install_manifest.txt
                          -P ${PROJECT_SOURCE_DIR}/cmake/uninstall.cmake
                  VERBATIM)
