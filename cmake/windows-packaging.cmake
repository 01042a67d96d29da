# What a Windows player downloads: Quillmark-VERSION-setup.exe, the installer made by makensis, and
# Quillmark-VERSION-win32.zip, the program with its README and licence for those who do not install.
# Both are written to the top of the build directory with every build. Included by packaging.cmake.

find_program(QM_MAKENSIS makensis REQUIRED)
find_program(QM_ZIP zip REQUIRED)
find_program(QM_PYTHON3 python3 REQUIRED)

get_target_property(QM_EXE_DIR Quillmark RUNTIME_OUTPUT_DIRECTORY)
set(QM_BUILT_EXE ${QM_EXE_DIR}/Quillmark.exe)
# What players get is stripped of its symbols, about half the size of the built program.
set(QM_EXE_FILE ${QM_PACKAGING_OUT}/Quillmark.exe)
set(QM_ICON_FILE ${PROJECT_BINARY_DIR}/platform/win32/quillmark.ico)
set(QM_SETUP_FILE ${PROJECT_BINARY_DIR}/Quillmark-${PROJECT_VERSION}-setup.exe)
set(QM_ZIP_FILE ${PROJECT_BINARY_DIR}/Quillmark-${PROJECT_VERSION}-win32.zip)
set(QM_README_TXT ${QM_PACKAGING_OUT}/README.txt)
set(QM_LICENSE_TXT ${QM_PACKAGING_OUT}/LICENSE.txt)

# The README as plain text that Notepad shows right (packaging/readme_txt.py), the licence with CR LF.
add_custom_command(
  OUTPUT ${QM_README_TXT}
  COMMAND ${QM_PYTHON3} ${QM_PACKAGING_DIR}/readme_txt.py ${PROJECT_SOURCE_DIR}/README.md ${QM_README_TXT}
  DEPENDS ${PROJECT_SOURCE_DIR}/README.md ${QM_PACKAGING_DIR}/readme_txt.py
  VERBATIM)
add_custom_command(
  OUTPUT ${QM_LICENSE_TXT}
  COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/LICENSE -DOUT=${QM_LICENSE_TXT} -P ${CMAKE_CURRENT_LIST_DIR}/crlf.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_CURRENT_LIST_DIR}/crlf.cmake
  VERBATIM)

add_custom_command(
  OUTPUT ${QM_EXE_FILE}
  COMMAND ${CMAKE_STRIP} -o ${QM_EXE_FILE} ${QM_BUILT_EXE}
  DEPENDS Quillmark ${QM_BUILT_EXE}
  VERBATIM)

set(QM_NSIS_SCRIPT ${QM_PACKAGING_OUT}/quillmark.nsi)
configure_file(${QM_PACKAGING_DIR}/quillmark.nsi.in ${QM_NSIS_SCRIPT} @ONLY)
add_custom_command(
  OUTPUT ${QM_SETUP_FILE}
  COMMAND ${QM_MAKENSIS} -V2 ${QM_NSIS_SCRIPT}
  DEPENDS ${QM_NSIS_SCRIPT} ${QM_EXE_FILE} ${QM_README_TXT} ${QM_LICENSE_TXT} ${QM_PACKAGING_DIR}/uninstaller_version.py
  VERBATIM
  COMMENT "Writing the installer Quillmark-${PROJECT_VERSION}-setup.exe")

# zip adds to an archive that exists, so the archive is written anew; -X leaves out the owner and the
# other Unix fields that Windows has no use for.
add_custom_command(
  OUTPUT ${QM_ZIP_FILE}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${QM_ZIP_FILE}
  COMMAND ${QM_ZIP} -q -X -j ${QM_ZIP_FILE} ${QM_EXE_FILE} ${QM_README_TXT} ${QM_LICENSE_TXT}
  DEPENDS ${QM_EXE_FILE} ${QM_README_TXT} ${QM_LICENSE_TXT}
  VERBATIM
  COMMENT "Writing the portable Quillmark-${PROJECT_VERSION}-win32.zip")

add_custom_target(quillmark-windows-packages ALL DEPENDS ${QM_SETUP_FILE} ${QM_ZIP_FILE})
