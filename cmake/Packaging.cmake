# Installers: `cmake --build build/release --target package`.
# Debian and Ubuntu: two packages, the desktop application (selvarinex) and the backend service
# (selvarinex-server, with its systemd unit). Windows: one NSIS installer of the application.
# The version is the project's (CMakeLists.txt), the one the application's update check compares.

include(GNUInstallDirs)
set(packaging ${CMAKE_SOURCE_DIR}/packaging)

if(SELVARINEX_BUILD_CLIENT)
  install(TARGETS selvarinex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT app)
  if(UNIX)
    install(FILES ${packaging}/selvarinex.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT app)
    install(FILES ${packaging}/selvarinex.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT app)
  endif()
endif()
if(SELVARINEX_BUILD_SERVER AND UNIX)
  install(TARGETS selvarinex-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT server)
  install(FILES ${packaging}/selvarinex-server.service ${packaging}/selvarinex-server-backup.service
                ${packaging}/selvarinex-server-backup.timer
          DESTINATION lib/systemd/system COMPONENT server)
  install(FILES ${packaging}/selvarinex-server.default DESTINATION /etc/default RENAME selvarinex-server COMPONENT server)
  install(FILES ${CMAKE_SOURCE_DIR}/server/README.md ${CMAKE_SOURCE_DIR}/docs/operations.md
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/selvarinex-server COMPONENT server)
endif()

set(CPACK_PACKAGE_NAME selvarinex)
set(CPACK_PACKAGE_VENDOR "Selvarinex")
set(CPACK_PACKAGE_CONTACT "Selvarinex <support@selvarinex.co.ke>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Selvarinex Business: pharmacies and the distributors that supply them")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Selvarinex Business")
set(CPACK_PACKAGE_EXECUTABLES selvarinex "Selvarinex Business")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  # Not built on this project's machines; the application's folder holds its Qt libraries
  # (windeployqt) before `cpack -G NSIS` runs.
  set(CPACK_GENERATOR NSIS)
  set(CPACK_COMPONENTS_ALL app)
  set(CPACK_NSIS_DISPLAY_NAME "Selvarinex Business")
  set(CPACK_NSIS_PACKAGE_NAME "Selvarinex Business")
  set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
  set(CPACK_NSIS_EXECUTABLES_DIRECTORY ${CMAKE_INSTALL_BINDIR})
  set(CPACK_NSIS_MUI_FINISHPAGE_RUN selvarinex.exe)
  set(CPACK_PACKAGE_FILE_NAME "selvarinex-${PROJECT_VERSION}-setup")
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL app server)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION misc)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # Library dependencies as dpkg-shlibdeps finds them in the binaries (Debian's Qt 6, QCoro,
  # rlottie, libsodium, ...).
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

  set(CPACK_DEBIAN_APP_PACKAGE_NAME selvarinex)
  set(CPACK_DEBIAN_APP_PACKAGE_SECTION office)
  # Loaded at run time, so no library link names it: the window system plugins.
  set(CPACK_DEBIAN_APP_PACKAGE_DEPENDS "qt6-qpa-plugins")
  set(CPACK_DEBIAN_APP_PACKAGE_RECOMMENDS "fonts-roboto, qt6-image-formats-plugins")
  set(CPACK_COMPONENT_APP_DESCRIPTION "Selvarinex Business desktop application\n The point of sale, stock, orders, buying from distributors, bidding, dashboard and staff\n of a pharmacy or distributor, working with a Selvarinex Business server.")

  set(CPACK_DEBIAN_SERVER_PACKAGE_NAME selvarinex-server)
  set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
  # pg_dump and pg_restore back up and restore a PostgreSQL database.
  set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "adduser, postgresql-client")
  set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
      ${packaging}/debian-server/postinst ${packaging}/debian-server/prerm ${packaging}/debian-server/postrm
      ${packaging}/debian-server/conffiles)
  set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  set(CPACK_COMPONENT_SERVER_DESCRIPTION "Selvarinex Business backend service\n The REST service of Selvarinex Business on SQLite or PostgreSQL, run by systemd as\n the selvarinex user with its data in /var/lib/selvarinex.")
endif()

include(CPack)
