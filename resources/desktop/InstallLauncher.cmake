# Runs at install time: writes the launcher with Exec= naming bin/tessavo under the prefix being
# installed to, then installs it into share/applications (DESTDIR and the manifest as for any file).
# In: tv_desktop_template (tessavo.desktop.in), tv_desktop_staging (a folder of the build tree).

set(exec "${CMAKE_INSTALL_PREFIX}/bin/tessavo")
if(exec MATCHES "[\n\r]")
  message(FATAL_ERROR "The launcher cannot name a program below a prefix with a line break: ${CMAKE_INSTALL_PREFIX}")
endif()
# The launcher's quoting: a literal % is doubled; a path with a reserved character goes in
# double quotes, inside which " ` $ and \ take a backslash; then the file's own escaping
# doubles every backslash.
string(REPLACE "%" "%%" exec "${exec}")
if(exec MATCHES "[] \t\"'\\><~|&;$*?#()`[]")
  string(REGEX REPLACE "([\"`$\\])" "\\\\\\1" exec "${exec}")
  set(exec "\"${exec}\"")
  string(REPLACE "\\" "\\\\" exec "${exec}")
endif()
set(TESSAVO_DESKTOP_EXEC "${exec}")
configure_file(${tv_desktop_template} ${tv_desktop_staging}/tessavo.desktop @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
     FILES ${tv_desktop_staging}/tessavo.desktop)
