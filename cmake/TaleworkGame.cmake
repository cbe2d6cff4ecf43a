# talework_add_game(NAME <dir> SOURCE <file.tale> ART <list file>)
#
# Builds a bundled game from its sources as part of the default build: the adventure source
# is compiled with `taletool compile` into ${CMAKE_BINARY_DIR}/games/<dir>/ADV01.DAT, and
# every picture named in the art list is converted with `taletool png2pak`. The list has one
# picture a line, `FILE SOURCE [OPTIONS...]` (for example `B001.PAK door.png --at 140,96`),
# the source PNG taken relative to the list's folder; blank lines and lines starting with
# `#` are skipped. The target is called game_<dir> (its property TALEWORK_GAME_FILES lists
# the files it makes); the game is installed into share/talework/games/<dir>.
function(talework_add_game)
  cmake_parse_arguments(GAME "" "NAME;SOURCE;ART" "" ${ARGN})
  if(NOT GAME_NAME OR NOT GAME_SOURCE)
    message(FATAL_ERROR "talework_add_game needs NAME and SOURCE")
  endif()
  set(out_dir ${CMAKE_BINARY_DIR}/games/${GAME_NAME})
  # A cross build compiles with a taletool of the machine that builds (the files are the
  # same on every system), as its own taletool does not run here.
  if(CMAKE_CROSSCOMPILING AND TALEWORK_HOST_TALETOOL)
    set(tool ${TALEWORK_HOST_TALETOOL})
  else()
    set(tool $<TARGET_FILE:taletool>)
  endif()
  get_filename_component(source ${GAME_SOURCE} ABSOLUTE)
  set(outputs ${out_dir}/ADV01.DAT)
  add_custom_command(
    OUTPUT ${out_dir}/ADV01.DAT
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${tool} compile ${source} -o ${out_dir}/ADV01.DAT
    DEPENDS ${source} taletool
    COMMENT "Compiling the adventure ${GAME_NAME}"
    VERBATIM)

  if(GAME_ART)
    get_filename_component(art_list ${GAME_ART} ABSOLUTE)
    get_filename_component(art_dir ${art_list} DIRECTORY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${art_list})
    file(STRINGS ${art_list} lines)
    foreach(line IN LISTS lines)
      string(STRIP "${line}" line)
      if(line STREQUAL "" OR line MATCHES "^#")
        continue()
      endif()
      separate_arguments(words UNIX_COMMAND "${line}")
      list(LENGTH words count)
      if(count LESS 2)
        message(FATAL_ERROR "${art_list}: expected `FILE SOURCE [OPTIONS...]`, found `${line}`")
      endif()
      list(POP_FRONT words pak png)
      add_custom_command(
        OUTPUT ${out_dir}/${pak}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
        COMMAND ${tool} png2pak ${art_dir}/${png} ${out_dir}/${pak} ${words}
        DEPENDS ${art_dir}/${png} ${art_list} taletool
        COMMENT "Converting ${GAME_NAME}/${png} to ${pak}"
        VERBATIM)
      list(APPEND outputs ${out_dir}/${pak})
    endforeach()
  endif()

  add_custom_target(game_${GAME_NAME} ALL DEPENDS ${outputs})
  # The files the game is made of, for a build that packs them (the browser page's zip).
  set_target_properties(game_${GAME_NAME} PROPERTIES TALEWORK_GAME_FILES "${outputs}")
  include(GNUInstallDirs)
  if(NOT DEFINED TALEWORK_GAMES_INSTALL_DIR)
    set(TALEWORK_GAMES_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/talework/games)
  endif()
  install(FILES ${outputs} DESTINATION ${TALEWORK_GAMES_INSTALL_DIR}/${GAME_NAME} COMPONENT talework)
endfunction()
