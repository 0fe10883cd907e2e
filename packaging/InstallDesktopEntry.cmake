# Runs at install time: writes the menu entry with the full path of the command under the prefix being
# installed to, then installs it like any other file (DESTDIR included).
set(launcher "${CMAKE_INSTALL_PREFIX}/${QK_BINDIR}/qklexorad")

# Exec takes a quoted argument: the characters special inside quotes get a backslash, which the key's
# string escaping then doubles; a literal percent sign is written twice.
string(REPLACE "\\" "\\\\\\\\" quoted "${launcher}")
foreach(special IN ITEMS "\"" "`" "$")
    string(REPLACE "${special}" "\\\\${special}" quoted "${quoted}")
endforeach()
string(REPLACE "%" "%%" quoted "${quoted}")
string(REPLACE "\\" "\\\\" tryExec "${launcher}")

file(READ "${QK_DESKTOP_SOURCE}" entry)
string(REPLACE "\nExec=qklexorad " "\nExec=\"${quoted}\" " entry "${entry}")
string(REPLACE "\nTryExec=qklexorad\n" "\nTryExec=${tryExec}\n" entry "${entry}")
file(WRITE "${QK_DESKTOP_WORK}/qklexorad.desktop" "${entry}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${QK_DATADIR}/applications" TYPE FILE
     FILES "${QK_DESKTOP_WORK}/qklexorad.desktop")
