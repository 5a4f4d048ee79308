# Where `cmake --install` puts the game, after GNUInstallDirs. Debian keeps games in /usr/games
# and their data in /usr/share/games (EKIMAE_INSTALL_GAMES_DIRS=ON, what scripts/package uses);
# elsewhere the program goes to bin/ and its data to share/ekimae.
include(GNUInstallDirs)
option(EKIMAE_INSTALL_GAMES_DIRS "Install into games/ and share/games/ (Debian's convention for games)" OFF)
if(EKIMAE_INSTALL_GAMES_DIRS)
  set(EKIMAE_INSTALL_BINDIR games)
  set(EKIMAE_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/games/ekimae)
else()
  set(EKIMAE_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
  set(EKIMAE_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/ekimae)
endif()
# The program finds its data from its own path, so an install moved under another prefix or a
# DESTDIR still runs; the configured folder is the last resort.
foreach(dir BINDIR DATADIR)
  if(IS_ABSOLUTE ${EKIMAE_INSTALL_${dir}})
    set(EKIMAE_INSTALL_FULL_${dir} ${EKIMAE_INSTALL_${dir}})
  else()
    set(EKIMAE_INSTALL_FULL_${dir} ${CMAKE_INSTALL_PREFIX}/${EKIMAE_INSTALL_${dir}})
  endif()
endforeach()
file(RELATIVE_PATH EKIMAE_DATA_FROM_PROGRAM ${EKIMAE_INSTALL_FULL_BINDIR} ${EKIMAE_INSTALL_FULL_DATADIR})
configure_file(${CMAKE_CURRENT_LIST_DIR}/InstallLayout.h.in ${PROJECT_BINARY_DIR}/generated/InstallLayout.h @ONLY)
