# Finishes the browser site in SITE (cmake -P): the page and its service worker, stamped with
# the build's version and the list of files the service worker keeps, and build.json naming
# the version.
#   cmake -DSITE=DIR -DSOURCE=app/web -DVERSION=X.Y.Z [-DNOTE=TEXT] -P cmake/WebSite.cmake
# SITE already holds the game (pelotrix.js, .wasm, .data), the icons and the manifest. The
# version is the program's version and a digest of every file of the site, so any change to
# any of them makes a new version (and a new cache); NOTE, when given, is mixed into the digest
# (a rebuilt site that differs only in it is a new version all the same).
cmake_minimum_required(VERSION 3.25)
foreach(var SITE SOURCE VERSION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "WebSite.cmake needs -D${var}=...")
  endif()
endforeach()

set(game_files pelotrix.js pelotrix.wasm pelotrix.data)
file(GLOB icons RELATIVE ${SITE} ${SITE}/icons/*.png)
list(SORT icons)
set(kept ${game_files} manifest.webmanifest ${icons})

set(digest_input "${VERSION}\n${NOTE}\n")
foreach(template pelotrix.html sw.js)
  file(SHA256 ${SOURCE}/${template} hash)
  string(APPEND digest_input "${template} ${hash}\n")
endforeach()
foreach(name ${kept})
  if(NOT EXISTS ${SITE}/${name})
    message(FATAL_ERROR "The site lacks ${name}")
  endif()
  file(SHA256 ${SITE}/${name} hash_${name})
  file(SIZE ${SITE}/${name} size_${name})
  string(APPEND digest_input "${name} ${hash_${name}}\n")
endforeach()
string(SHA256 digest "${digest_input}")
string(SUBSTRING ${digest} 0 12 digest)
set(PELOTRIX_BUILD "${VERSION}-${digest}")

# The page downloads the game's three files itself, to show their progress.
file(READ ${SITE}/manifest.webmanifest manifest)
string(JSON PELOTRIX_BACKDROP GET "${manifest}" background_color)
set(PELOTRIX_DOWNLOADS "{")
foreach(name ${game_files})
  string(APPEND PELOTRIX_DOWNLOADS "\"${name}\": ${size_${name}}, ")
endforeach()
string(REGEX REPLACE ", $" "}" PELOTRIX_DOWNLOADS "${PELOTRIX_DOWNLOADS}")
configure_file(${SOURCE}/pelotrix.html ${SITE}/pelotrix.html @ONLY)

# The service worker keeps the page too, checked like the rest.
file(SHA256 ${SITE}/pelotrix.html hash_pelotrix.html)
file(SIZE ${SITE}/pelotrix.html size_pelotrix.html)
set(PELOTRIX_KEPT "[\n")
foreach(name pelotrix.html ${kept})
  string(APPEND PELOTRIX_KEPT "  {\"name\": \"${name}\", \"bytes\": ${size_${name}}, \"sha256\": \"${hash_${name}}\"},\n")
endforeach()
string(REGEX REPLACE ",\n$" "\n]" PELOTRIX_KEPT "${PELOTRIX_KEPT}")
# The build the server has, which a page of another build asks for at its start (never kept in
# a cache). Then the worker, written last: the build step is finished when the worker is there.
file(WRITE ${SITE}/build.json "{\"version\": \"${PELOTRIX_BUILD}\"}\n")
configure_file(${SOURCE}/sw.js ${SITE}/sw.js @ONLY)
message(STATUS "Browser site ${PELOTRIX_BUILD} in ${SITE}")
