# Copies the shipped resources into the program folder. The settings files that the
# program rewrites while it runs are copied only when missing, so a rebuild keeps them.
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(f IN LISTS files)
  if(f STREQUAL "korrindale.ini" OR f STREQUAL "color.txt")
    if(EXISTS ${DST}/${f})
      continue()
    endif()
  endif()
  get_filename_component(dir ${DST}/${f} DIRECTORY)
  file(COPY ${SRC}/${f} DESTINATION ${dir})
endforeach()
