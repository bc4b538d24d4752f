# Read by cpack when it builds the package: the Recommends field. The FFmpeg libraries the game
# opens at run time are named by the packages that hold them on the building system, so the field
# follows whatever release of FFmpeg the game was built against.
set(recommends ${CPACK_TALVE_RECOMMENDS})
foreach(library IN LISTS CPACK_TALVE_RUNTIME_LIBRARIES)
  # The development link (libavcodec.so) leads to the versioned library, which the runtime
  # package holds.
  file(REAL_PATH "${library}" file)
  execute_process(COMMAND dpkg-query --search "${file}" OUTPUT_VARIABLE owner RESULT_VARIABLE status
                  ERROR_QUIET)
  if(NOT status EQUAL 0 OR NOT owner MATCHES "^([a-z0-9][a-z0-9+.-]*)(:[a-z0-9-]+)?: ")
    message(FATAL_ERROR "No installed package holds ${file} (from ${library})")
  endif()
  list(APPEND recommends ${CMAKE_MATCH_1})
endforeach()
list(JOIN recommends ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS)
