# What `cmake --install` and the .deb put where: the programs in bin/, their data in
# share/zorvik/ (found from the programs' own folder, engine/install_layout.h), the examples of
# the operations guide in the package's documentation.
install(TARGETS zorvik zorvik-desktop zorvik-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zorvik/content)
install(PROGRAMS ${CMAKE_SOURCE_DIR}/scripts/sim_plots ${CMAKE_SOURCE_DIR}/scripts/sim_compare
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zorvik/scripts)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/scripts/sim/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zorvik/scripts/sim
        FILES_MATCHING PATTERN "*.py")
install(FILES ${CMAKE_SOURCE_DIR}/docs/operations.md ${CMAKE_SOURCE_DIR}/docs/server.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zorvik)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zorvik/examples)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Zorvik, a merge-and-defend game, and its game server")
set(CPACK_PACKAGE_CONTACT "Zorvik developers <dev@zorvik.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The linked libraries are found by dpkg-shlibdeps. libcurl is opened at run time, not linked,
# so it is named here; so are the font of the Chinese texts and the plots' Python.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "python3, python3-matplotlib")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "postgresql, haproxy, sqlite3")
include(CPack)
