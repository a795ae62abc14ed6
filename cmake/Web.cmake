# The browser build (emscripten): the window backend on emscripten's GLFW 3, WebGL 2 and
# OpenAL emulations, the page's storage as the store. Header-only Debian packages are used
# from /usr/include through folders that hold nothing else, so no host header leaks in.
# No emscripten port is used: ports download at build time.
set(PELOTRIX_WEB_FONT_DIR /usr/share/fonts/truetype/dejavu)

set(_web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${_web_include})
foreach(package nlohmann stb)
  if(NOT EXISTS ${_web_include}/${package})
    file(CREATE_LINK /usr/include/${package} ${_web_include}/${package} SYMBOLIC)
  endif()
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
include_directories(SYSTEM ${_web_include})
set(STB_INCLUDE_DIR ${_web_include}/stb)

set(_web_graphics -sUSE_GLFW=3 -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2)
add_library(PkgConfig::GLFW INTERFACE IMPORTED)
set_target_properties(PkgConfig::GLFW PROPERTIES INTERFACE_LINK_OPTIONS "${_web_graphics}")
add_library(PkgConfig::GLES INTERFACE IMPORTED)
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_LINK_LIBRARIES openal)

include_directories(SYSTEM ${CMAKE_CURRENT_LIST_DIR}/web-include)
# The compiler finds the coroutine traits in std::experimental and says so at every coroutine;
# it also reports private fields that are set but never read, which the GCC builds accept.
function(pelotrix_warnings target)
  _pelotrix_warnings(${target})
  target_compile_options(${target} PRIVATE -Wno-deprecated-experimental-coroutine -Wno-unused-private-field)
endfunction()

# The game reports failures with exceptions (store errors, a throwing lifecycle callback).
# Routines hand over between coroutines by symmetric transfer, which WebAssembly runs as a
# tail call.
add_compile_options(-fexceptions -mtail-call)
add_link_options(-fexceptions -mtail-call)

# The site in build/web/site: the page and the game (pelotrix.js, .wasm, .data), the
# home-screen icons and the manifest drawn by pelotrix_icons (run with node at build time), and
# the service worker, stamped by cmake/WebSite.cmake. The data file packs the assets, the fonts
# and the service settings the native build puts beside its program; a release names its own
# settings file with PELOTRIX_SERVICES_FILE.
set(PELOTRIX_SERVICES_FILE ${CMAKE_BINARY_DIR}/services.json CACHE FILEPATH
  "The service settings packed into the browser build")
function(pelotrix_web_program)
  set(site ${CMAKE_BINARY_DIR}/site)
  add_executable(pelotrix app/WebMain.cpp)
  target_link_libraries(pelotrix PRIVATE pelotrix_app)
  pelotrix_warnings(pelotrix)
  set_target_properties(pelotrix PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site}
    LINK_DEPENDS ${PELOTRIX_SERVICES_FILE})
  target_link_options(pelotrix PRIVATE
    ${_web_graphics}
    -sALLOW_MEMORY_GROWTH=1
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${PELOTRIX_WEB_FONT_DIR}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${PELOTRIX_WEB_FONT_DIR}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf"
    "SHELL:--preload-file ${PELOTRIX_SERVICES_FILE}@/services.json")

  add_executable(pelotrix_icons app/web/IconTool.cpp)
  target_link_libraries(pelotrix_icons PRIVATE pelotrix_content)
  pelotrix_warnings(pelotrix_icons)
  target_link_options(pelotrix_icons PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
    # Compiled at once: the asynchronous path would fetch the file, which node cannot by path.
    -sWASM_ASYNC_COMPILATION=0)
  set(drawn ${site}/manifest.webmanifest ${site}/icons/icon-192.png ${site}/icons/icon-512.png
    ${site}/icons/icon-maskable-512.png)
  add_custom_command(OUTPUT ${drawn}
    COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:pelotrix_icons> ${site}
    DEPENDS pelotrix_icons
    COMMENT "Drawing the home-screen icons")

  set(web ${CMAKE_SOURCE_DIR}/app/web)
  add_custom_command(OUTPUT ${site}/pelotrix.html ${site}/sw.js ${site}/build.json
    COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DSOURCE=${web} -DVERSION=${PROJECT_VERSION}
      -P ${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake
    DEPENDS pelotrix ${drawn} ${web}/pelotrix.html ${web}/sw.js ${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake
    COMMENT "Stamping the page and its service worker")
  add_custom_target(pelotrix_site ALL DEPENDS ${site}/pelotrix.html ${site}/sw.js ${site}/build.json)
endfunction()
