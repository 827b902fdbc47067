# Install rules: what the Debian package holds (scripts/build-deb packs an install of a build folder).
# The program and its tools get names of their own in bin/; share/varnex-archiwum/ holds the files
# every installation folder has beside the program ("installation/") and a demo installation
# ("demo/") whose installation data is signed with this build's own key, so that it verifies with
# the key built into the same program.
include(GNUInstallDirs)
set(_share ${CMAKE_INSTALL_DATADIR}/varnex-archiwum)

install(PROGRAMS $<TARGET_FILE:varnex_archiwum> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME varnex-archiwum)
foreach(_tool add-medium delete-medium make-report)
  install(PROGRAMS $<TARGET_FILE:${_tool}> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME varnex-archiwum-${_tool})
endforeach()

install(DIRECTORY ${CMAKE_SOURCE_DIR}/art/ DESTINATION ${_share}/installation/art
  FILES_MATCHING PATTERN "*.png" PATTERN "builtin" EXCLUDE)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${_share}/installation)

set(_packaging ${CMAKE_SOURCE_DIR}/packaging)
install(FILES ${_packaging}/pl.varnex.archiwum.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_packaging}/pl.varnex.archiwum.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(_size 16 32 48 64 128 256)
  install(FILES ${_packaging}/icons/${_size}x${_size}/varnex-archiwum.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps)
endforeach()
file(GLOB _man_pages ${_packaging}/man/*.1)
install(FILES ${_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The demo installation's data is written at install time by the tools of this build
# (scripts/write-demo-data, as for ./run.sh's demo). A build given only a public key has no private
# key to sign it with and installs no demo.
if(VARNEX_CAPS_PUBLIC_KEY)
  install(CODE "message(STATUS \"No demo installation: the build was given a public key only\")")
else()
  install(CODE "
    set(_demo \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${_share}/demo\")
    message(STATUS \"Writing the demo installation: \${_demo}\")
    file(REMOVE_RECURSE \"\${_demo}\")
    execute_process(COMMAND \"${CMAKE_SOURCE_DIR}/scripts/write-demo-data\" \"${CMAKE_BINARY_DIR}\" \"\${_demo}\"
      OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  ")
endif()
