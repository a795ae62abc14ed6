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

function(pelotrix_web_program)
  add_executable(pelotrix app/WebMain.cpp)
  target_link_libraries(pelotrix PRIVATE pelotrix_app)
  pelotrix_warnings(pelotrix)
  set(shell ${CMAKE_SOURCE_DIR}/app/web/shell.html)
  set_target_properties(pelotrix PROPERTIES SUFFIX ".html" LINK_DEPENDS ${shell})
  target_link_options(pelotrix PRIVATE
    ${_web_graphics}
    -sALLOW_MEMORY_GROWTH=1
    -sMINIFY_HTML=0
    "SHELL:--shell-file ${shell}"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${PELOTRIX_WEB_FONT_DIR}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${PELOTRIX_WEB_FONT_DIR}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
endfunction()
