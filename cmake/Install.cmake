# `cmake --install`: the program, its content (without the pictures made for checking the art),
# the desktop entry, the icons, the AppStream metadata and the manual page, each where desktops
# and man look for them. Nothing else is installed. The layout comes from InstallLayout.cmake.
set(EKIMAE_DIST_DIR ${PROJECT_SOURCE_DIR}/dist)
install(TARGETS ekimae RUNTIME DESTINATION ${EKIMAE_INSTALL_BINDIR})
install(DIRECTORY ${EKIMAE_ASSET_DIR}/ DESTINATION ${EKIMAE_INSTALL_DATADIR}
  REGEX "/assets/test$" EXCLUDE
  PATTERN "*.tmp" EXCLUDE)
install(FILES ${EKIMAE_DIST_DIR}/ekimae.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${EKIMAE_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor PATTERN "*.tmp" EXCLUDE)
install(FILES ${EKIMAE_DIST_DIR}/org.ekimae.Ekimae.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${EKIMAE_DIST_DIR}/ekimae.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
