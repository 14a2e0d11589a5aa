# desktop-entry.cmake -- run by `cmake --install`: writes the desktop entry
# with the launcher's installed path and installs it. The path is the one
# of this install's prefix (--prefix, without DESTDIR), so that the menu
# starts the game from any prefix, also one whose games/ folder is not on
# the player's PATH (~/.local/games).
#
# In: SAMMY_DESKTOP_TEMPLATE, SAMMY_DESKTOP_OUT (a scratch file),
# SAMMY_LAUNCHER (the launcher's path under the prefix).
set(exec "${CMAKE_INSTALL_PREFIX}/${SAMMY_LAUNCHER}")
if(NOT exec MATCHES "^[A-Za-z0-9/._+-]+$")
  # A path with other characters is quoted, with the four the quotes keep
  # ("`$\) escaped, and then every backslash doubled as a desktop entry's
  # strings are.
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
  string(REPLACE "\\" "\\\\" exec "\"${exec}\"")
endif()
# The menu's game is paced to the display's usual 60 frames a second,
# full screen: unpaced, the loop spins a whole core.
string(REPLACE "%" "%%" SAMMY_DESKTOP_EXEC "${exec} --fps 60")
# Its second action: the same game in English.
set(SAMMY_DESKTOP_EXEC_ENGLISH "${SAMMY_DESKTOP_EXEC} --lang en")
configure_file("${SAMMY_DESKTOP_TEMPLATE}" "${SAMMY_DESKTOP_OUT}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE FILES "${SAMMY_DESKTOP_OUT}")
