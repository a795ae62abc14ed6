# The program finds its data from its own place (platform/core/ProgramFiles.h): a folder that
# holds `assets/` and `fonts/`, beside the program, one folder up or in `../share/pelotrix`.
# The build tree gets that folder beside the program as links to the sources and the system's
# fonts; `cmake --install` copies the same files, so an installed copy runs from anywhere:
#   <prefix>/bin/pelotrix, <prefix>/bin/services.json, <prefix>/share/pelotrix/{assets,fonts}
set(PELOTRIX_FONT_FILES DejaVuSans.ttf DejaVuSans-Bold.ttf)
set(PELOTRIX_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "Where the DejaVu Sans font files are")

if(NOT EMSCRIPTEN)
  if(NOT EXISTS ${CMAKE_BINARY_DIR}/assets)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/assets SYMBOLIC)
  endif()
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/fonts)
  set(_font_paths)
  foreach(font ${PELOTRIX_FONT_FILES})
    if(NOT EXISTS ${PELOTRIX_FONT_DIR}/${font})
      message(FATAL_ERROR "The font ${PELOTRIX_FONT_DIR}/${font} is missing (Debian: fonts-dejavu-core)")
    endif()
    if(NOT EXISTS ${CMAKE_BINARY_DIR}/fonts/${font})
      file(CREATE_LINK ${PELOTRIX_FONT_DIR}/${font} ${CMAKE_BINARY_DIR}/fonts/${font} SYMBOLIC)
    endif()
    # The file itself, not a link to it, goes into an installed copy.
    file(REAL_PATH ${PELOTRIX_FONT_DIR}/${font} _real)
    list(APPEND _font_paths ${_real})
  endforeach()

  install(TARGETS pelotrix RUNTIME DESTINATION bin)
  install(FILES ${CMAKE_BINARY_DIR}/services.json DESTINATION bin)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION share/pelotrix/assets)
  foreach(path ${_font_paths})
    list(FIND _font_paths ${path} _index)
    list(GET PELOTRIX_FONT_FILES ${_index} _name)
    install(FILES ${path} DESTINATION share/pelotrix/fonts RENAME ${_name})
  endforeach()
endif()
