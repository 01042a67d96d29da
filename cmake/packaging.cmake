# The Debian and RPM packages (cpack -G DEB, cpack -G RPM in the build directory) and what a desktop
# expects beside the programs: manual pages, AppStream metadata, a copyright file and a changelog. The
# programs, the desktop entry and the icons are installed by their own folders; this adds the rest and
# packs it all.
# Included from the top-level CMakeLists.txt after every folder, so that it sees which programs exist.

set(QM_MAINTAINER "Quillmark developers <quillmark@users.noreply.github.com>")
set(QM_HOMEPAGE "https://github.com/quillmark/quillmark")
set(QM_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(QM_PACKAGING_OUT ${PROJECT_BINARY_DIR}/packaging)

# A Windows build packs Quillmark.exe as an installer and a zip instead; a web build packs nothing here.
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows-packaging.cmake)
  return()
endif()
if(EMSCRIPTEN)
  return()
endif()

# Debian's documentation folder is named after the package, not after the CMake project.
set(QM_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quillmark)

# Debian builds its packages with fortified libc calls; so does this build wherever it optimises and runs
# no sanitizer (a sanitizer checks those calls itself).
if(NOT QM_SANITIZE)
  target_compile_definitions(qm_warnings INTERFACE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()

find_program(QM_GZIP gzip REQUIRED)
set(QM_GZIPPED_FILES)

# qm_gzipped(TEMPLATE NAME): NAME.gz, from TEMPLATE with the version filled in. gzip -n leaves out the
# name and time stamp, so that the same sources give the same package.
function(qm_gzipped template name)
  configure_file(${QM_PACKAGING_DIR}/${template} ${QM_PACKAGING_OUT}/${name} @ONLY)
  add_custom_command(
    OUTPUT ${QM_PACKAGING_OUT}/${name}.gz
    COMMAND ${QM_GZIP} -n -9 -f -k ${QM_PACKAGING_OUT}/${name}
    DEPENDS ${QM_PACKAGING_OUT}/${name}
    VERBATIM)
  set(QM_GZIPPED_FILES ${QM_GZIPPED_FILES} ${QM_PACKAGING_OUT}/${name}.gz PARENT_SCOPE)
endfunction()

foreach(program quillmark quillmark-quick)
  if(TARGET ${program})
    # Every symbol bound at start-up, as Debian's and Fedora's hardening links them, so that the whole
    # relocation table is read-only while the program runs.
    target_link_options(${program} PRIVATE LINKER:-z,now)
    qm_gzipped(${program}.1.in ${program}.1)
    install(FILES ${QM_PACKAGING_OUT}/${program}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endforeach()

qm_gzipped(changelog.in changelog)
install(FILES ${QM_PACKAGING_OUT}/changelog.gz DESTINATION ${QM_DOC_DIR})
configure_file(${QM_PACKAGING_DIR}/copyright.in ${QM_PACKAGING_OUT}/copyright @ONLY)
install(FILES ${QM_PACKAGING_OUT}/copyright DESTINATION ${QM_DOC_DIR})

add_custom_target(quillmark-package-files ALL DEPENDS ${QM_GZIPPED_FILES})

if(TARGET quillmark)
  set(QM_METAINFO io.github.quillmark.quillmark.metainfo.xml)
  configure_file(${QM_PACKAGING_DIR}/${QM_METAINFO}.in ${QM_PACKAGING_OUT}/${QM_METAINFO} @ONLY)
  install(FILES ${QM_PACKAGING_OUT}/${QM_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmark)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quillmark")
set(CPACK_PACKAGE_CONTACT "${QM_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Turns a Veloria province report on the clipboard into a short summary")
# Debian shows the description as it stands: lines of at most 80 characters, a paragraph break as an empty line.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "In the strategy game Veloria a player can copy a province's status report to\n"
  "the clipboard. Quillmark reads that text, takes it apart into named fields,\n"
  "computes seven military statistics and puts a compact, labelled summary back\n"
  "on the clipboard.\n"
  "\n"
  "The package holds the desktop program quillmark, whose Quick action\n"
  "(quillmark --quick) can be bound to a key, and quillmark-quick, a command-line\n"
  "filter that does what Quick does, for scripts and bots.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A helper for a game rather than a game: Debian keeps the section games for programs in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QM_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")

# The RPM, for Fedora, openSUSE and their kin, from the same installed files. rpmbuild finds the
# libraries the programs need itself.
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_RPM_PACKAGE_GROUP "Amusements/Games")
set(CPACK_RPM_PACKAGE_URL "${QM_HOMEPAGE}")
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_PACKAGE_RELEASE_DIST OFF)
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
# Qt's Wayland plugin is Fedora's qt6-qtwayland and openSUSE's qt6-wayland; without it the program runs
# through XWayland, so it is only recommended.
string(CONCAT CPACK_RPM_SPEC_MORE_DEFINE "%define packager ${QM_MAINTAINER}\n"
              "Recommends: (qt6-qtwayland or qt6-wayland)")
set(CPACK_RPM_USER_FILELIST "%license ${CPACK_PACKAGING_INSTALL_PREFIX}/${QM_DOC_DIR}/copyright")
# The folders that the system and the icon theme own: the package owns only its files in them.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /usr/share/applications /usr/share/metainfo /usr/share/man /usr/share/man/man1 /usr/share/icons
    /usr/share/icons/hicolor)
foreach(size ${QM_ICON_SIZES})
  list(APPEND CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION /usr/share/icons/hicolor/${size}x${size}
       /usr/share/icons/hicolor/${size}x${size}/apps)
endforeach()
include(CPack)
