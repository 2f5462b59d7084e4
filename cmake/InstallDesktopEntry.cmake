# Run at install time: writes the desktop entry with the absolute path of the
# installed program, so "Open with" finds it whether or not the prefix's bin
# folder is on the session's PATH. Expects TABRO_DESKTOP_SOURCE (the entry with
# Exec=TabroConnect), TABRO_DESKTOP_WORK (a file to write it to first),
# TABRO_BINDIR and TABRO_DATADIR (relative to the prefix).
set(program "${CMAKE_INSTALL_PREFIX}/${TABRO_BINDIR}/TabroConnect")
# Exec quoting: the reserved characters take a backslash inside double quotes,
# and a value's own backslashes are doubled; a literal % is written %%.
string(REPLACE "\\" "\\\\" quoted "${program}")
string(REGEX REPLACE "([\"`$])" "\\\\\\1" quoted "${quoted}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
string(REPLACE "%" "%%" quoted "${quoted}")
file(READ "${TABRO_DESKTOP_SOURCE}" entry)
string(REPLACE "\nExec=TabroConnect " "\nExec=\"${quoted}\" " entry "${entry}")
file(WRITE "${TABRO_DESKTOP_WORK}" "${entry}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${TABRO_DATADIR}/applications" TYPE FILE
     RENAME tabroconnect.desktop FILES "${TABRO_DESKTOP_WORK}")
