# Installing and packaging: the program, its man page and its license, in
# the places GNUInstallDirs names; CPack makes a Debian package on Linux and
# a zip on Windows.
include(GNUInstallDirs)

# A Windows zip holds tarnwick.exe at its top, beside the license.
if(WIN32)
  install(TARGETS tarnwick RUNTIME DESTINATION .)
else()
  install(TARGETS tarnwick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The manual as plain text, which the Windows zip ships beside the program
# (Windows has no reader of manual pages); made wherever groff is, so the
# tests can read it on every host.
find_program(GROFF_PROGRAM groff)
set(TARNWICK_TEXT_MANUAL "")
if(GROFF_PROGRAM)
  set(TARNWICK_TEXT_MANUAL ${CMAKE_CURRENT_BINARY_DIR}/tarnwick.txt)
  add_custom_command(OUTPUT ${TARNWICK_TEXT_MANUAL}
    COMMAND ${CMAKE_COMMAND} -DGROFF=${GROFF_PROGRAM}
            -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR}/docs/tarnwick.1
            -DOUTPUT=${TARNWICK_TEXT_MANUAL}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/text_manual.cmake
    DEPENDS docs/tarnwick.1 cmake/text_manual.cmake VERBATIM)
  add_custom_target(tarnwick_text_manual ALL DEPENDS ${TARNWICK_TEXT_MANUAL})
elseif(WIN32)
  message(FATAL_ERROR "The Windows zip ships the manual as text, which groff makes "
                      "(Debian: groff-base); it was not found.")
endif()

set(TARNWICK_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/tarnwick)
if(WIN32)
  install(FILES LICENSE README.md ${TARNWICK_TEXT_MANUAL} DESTINATION .)
else()
  # Debian wants man pages and changelogs compressed, reproducibly (-n).
  find_program(GZIP_PROGRAM gzip)
  set(man_page ${CMAKE_CURRENT_BINARY_DIR}/tarnwick.1.gz)
  set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
  add_custom_command(OUTPUT ${man_page}
    COMMAND ${GZIP_PROGRAM} -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/docs/tarnwick.1 > ${man_page}
    DEPENDS docs/tarnwick.1 VERBATIM)
  add_custom_command(OUTPUT ${changelog}
    COMMAND ${GZIP_PROGRAM} -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog > ${changelog}
    DEPENDS packaging/changelog VERBATIM)
  add_custom_target(tarnwick_docs ALL DEPENDS ${man_page} ${changelog})
  install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${changelog} packaging/copyright DESTINATION ${TARNWICK_DOC_DIR})
endif()

# The version is the one project() gives: the packages' names, the Debian
# changelog's top entry and `tarnwick --version` all say it.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^tarnwick \\(${PROJECT_VERSION}[-)]")
  message(FATAL_ERROR "packaging/changelog starts with \"${changelog_top}\", "
                      "not with version ${PROJECT_VERSION} of project()")
endif()

set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_VENDOR "the tarnwick developers")
set(CPACK_PACKAGE_CONTACT "tarnwick developers <tarnwick@tarnwick.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "add-on manager for the DOS flight simulator FS 5.1")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME tarnwick-${PROJECT_VERSION}-win64)
elseif(APPLE)
  set(CPACK_GENERATOR TGZ)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION otherosfs)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # CPack writes the summary as the synopsis; this is the extended text.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"tarnwick is a text-mode, menu-driven manager of add-on files for the DOS
flight simulator FS 5.1, for people who run the simulator under an emulator
and keep its folder on a host disk. Started in the simulator's folder, it
installs and restores instrument panels for twelve plane types, replaces
and restores the two engine sounds, and installs and removes add-on
aircraft, keeping backups of every simulator file it may overwrite.")
endif()
include(CPack)
