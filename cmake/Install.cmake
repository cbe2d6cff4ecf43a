# Where an installation puts talework's files, in the GNU layout under any prefix, and the
# Debian packages CPack builds from them. Every rule names its component, which is the
# package it goes into:
#   talework         the program, taletool, the bundled games, the terminal and plain
#                    front-ends, manual pages, desktop files, icons, documentation
#   talework-window  the window front-end and the libraries it alone needs (SDL), so that a
#                    headless server installs no desktop libraries
# The front-end modules are installed into lib/talework by their own rule
# (talework_frontend_module in src/frontends/CMakeLists.txt), the window's in the component
# talework-window.
include(GNUInstallDirs)

set(TALEWORK_APP_ID io.github.talework.Talework)
set(TALEWORK_GAMES_DIR ${CMAKE_INSTALL_DATADIR}/talework/games)

install(TARGETS talework taletool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT talework)

# The game files only: not the saves, printer echo or screenshots of a developer's play.
install(DIRECTORY games/ DESTINATION ${TALEWORK_GAMES_DIR} COMPONENT talework
  FILES_MATCHING PATTERN "ADV??.DAT" PATTERN "adv??.dat" PATTERN "*.PAK" PATTERN "*.pak")

# Manual pages, compressed as Debian's policy asks (-n: no name or time, so builds repeat).
set(TALEWORK_MAN_PAGES docs/man/talework.6 docs/man/taletool.1)
foreach(page IN LISTS TALEWORK_MAN_PAGES)
  get_filename_component(name ${page} NAME)
  string(REGEX REPLACE ".*\\." "" section ${name})
  set(compressed ${CMAKE_BINARY_DIR}/man/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/${page} > ${compressed}
    DEPENDS ${CMAKE_SOURCE_DIR}/${page}
    VERBATIM)
  list(APPEND TALEWORK_COMPRESSED_MAN_PAGES ${compressed})
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT talework)
endforeach()
add_custom_target(talework_man_pages ALL DEPENDS ${TALEWORK_COMPRESSED_MAN_PAGES})

install(FILES data/${TALEWORK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  COMPONENT talework)
install(FILES data/${TALEWORK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
  COMPONENT talework)
install(FILES data/icons/${TALEWORK_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  COMPONENT talework)
foreach(size 16 24 32 48 64 128 256)
  install(FILES data/icons/${TALEWORK_APP_ID}-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${TALEWORK_APP_ID}.png COMPONENT talework)
endforeach()

install(FILES README.md CHANGELOG.md CREDITS.md LICENSE docs/authoring.md data/copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT talework)

# Debian packages: cpack -G DEB in the build directory writes one .deb a component.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME talework)
set(CPACK_PACKAGE_VENDOR "the talework authors")
set(CPACK_PACKAGE_INSTALL_DIRECTORY talework)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_DEB_COMPONENT_INSTALL ON)
# The packages to build: talework-window when the window module is built.
set(CPACK_COMPONENTS_ALL talework)
if(TALEWORK_WINDOW)
  list(APPEND CPACK_COMPONENTS_ALL talework-window)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # the libraries each package's binaries link to
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "the talework authors" CACHE STRING "Maintainer field of the packages")

set(CPACK_DEBIAN_TALEWORK_PACKAGE_NAME talework)
set(CPACK_DEBIAN_TALEWORK_DESCRIPTION
  "interpreter for illustrated text adventures of a DOS engine
talework plays the illustrated text adventures written for a 1980s DOS
adventure engine (version 184): in 40 columns with a picture of the room
above a four-row text window, or in 80 columns as text; full-screen in a
terminal or as plain lines for scripts. It comes with a small adventure of
its own, and with taletool, which compiles, decompiles and checks adventures
and converts their pictures.")
set(CPACK_DEBIAN_TALEWORK_PACKAGE_SUGGESTS talework-window)

set(CPACK_DEBIAN_TALEWORK-WINDOW_PACKAGE_NAME talework-window)
# The reading view's font is found at its Debian path at run time; SDL2_ttf comes from
# the shared-library dependencies.
set(CPACK_DEBIAN_TALEWORK-WINDOW_PACKAGE_DEPENDS "talework (= ${PROJECT_VERSION}-1), fonts-dejavu-core")
set(CPACK_DEBIAN_TALEWORK-WINDOW_DESCRIPTION
  "window front-end for the talework text adventure interpreter
Lets talework play in a window (SDL2), with the pictures scaled to the 4:3
shape of a CRT, fullscreen and screenshots, and a reading view that shows the
game's text in a scrolling pane in a readable font under the picture.")

if(TALEWORK_WINDOW)
  install(FILES data/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/talework-window COMPONENT talework-window)
endif()

include(CPack)
