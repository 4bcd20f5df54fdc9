# Copies Ruffle, the Flash player the pages load in current browsers, from the npm package
# that scripts/install-deps.sh fetched (scripts/flashplayer) into the program folder's
# "ruffle" folder, without the source maps only its developers read. Without the package
# the pages keep the Flash objects alone.
if(NOT EXISTS ${SRC}/ruffle.js)
  message(WARNING "Ruffle is not fetched (${SRC}): run scripts/install-deps.sh; Flash movies will not play in current browsers")
  return()
endif()
file(GLOB files ${SRC}/*)
foreach(f IN LISTS files)
  if(NOT f MATCHES "\\.map$")
    file(COPY ${f} DESTINATION ${DST})
  endif()
endforeach()
