# The Windows build's zip (cpack -G ZIP in build/windows): one folder,
# talework-VERSION-windows-x64, that a player unpacks anywhere and starts talework.exe in.
#   talework.exe                    the program for the desktop (no console: a double-click)
#   talework.com, taletool.exe      the program for a console, and the authors' tool
#                                   (the C and C++ runtimes are linked into all three)
#   talework_window.dll             the window front-end, with SDL2.dll and SDL2_ttf.dll
#   games/                          the bundled games: Gullrock (compiled) and The Cottage
#   fonts/                          the reading view's font, DejaVu Sans (Debian's fonts-dejavu-core)
#   README.md LICENSE CREDITS.md CHANGELOG.md, and the licences of the libraries in licences/
# The program looks for its games and modules beside itself, so the folder works wherever it is.
install(TARGETS talework talework_console taletool RUNTIME DESTINATION . COMPONENT talework)
install(DIRECTORY games/ DESTINATION games COMPONENT talework
  FILES_MATCHING PATTERN "ADV??.DAT" PATTERN "adv??.dat" PATTERN "*.PAK" PATTERN "*.pak")
install(FILES README.md CHANGELOG.md CREDITS.md LICENSE docs/authoring.md DESTINATION . COMPONENT talework)

if(TALEWORK_WINDOW)
  set(TALEWORK_DEJAVU /usr/share/fonts/truetype/dejavu)
  if(NOT EXISTS ${TALEWORK_DEJAVU}/DejaVuSans.ttf)
    message(FATAL_ERROR "The Windows zip brings the reading view's font: install fonts-dejavu-core")
  endif()
  install(FILES ${TALEWORK_DEJAVU}/DejaVuSans.ttf ${TALEWORK_DEJAVU}/DejaVuSans-Bold.ttf DESTINATION fonts
    COMPONENT talework-window)
  install(FILES /usr/share/doc/fonts-dejavu-core/copyright DESTINATION licences RENAME DejaVu.txt
    COMPONENT talework-window)
  # The libraries linked into the window's DLLs, each under its own licence.
  if(TALEWORK_WINDOWS_DEPS)
    foreach(licence IN ITEMS libsdl2:SDL2 libsdl2-ttf:SDL2_ttf freetype:FreeType libpng1.6:libpng)
      string(REPLACE ":" ";" parts ${licence})
      list(GET parts 0 package)
      list(GET parts 1 name)
      file(GLOB copyright ${TALEWORK_WINDOWS_DEPS}/../src/${package}-[0-9]*/debian/copyright)
      if(copyright)
        install(FILES ${copyright} DESTINATION licences RENAME ${name}.txt COMPONENT talework-window)
      endif()
    endforeach()
  endif()
endif()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME talework)
set(CPACK_PACKAGE_VENDOR "the talework authors")
set(CPACK_PACKAGE_FILE_NAME talework-${PROJECT_VERSION}-windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)  # one zip with everything
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
include(CPack)
