# Installation (cmake --install, make install PREFIX=...) and the Debian package (make package).
# The game finds its content in ../share/talve/content from its bin/ folder, so the layout below
# is fixed relative to the prefix.
set(TALVE_VERSION 1.0.0)
set(TALVE_APP_ID io.github.talve.Talve)
set(TALVE_HOMEPAGE "https://github.com/talve/talve" CACHE STRING "The project's home page")
set(TALVE_SCREENSHOTS "${TALVE_HOMEPAGE}/raw/main/docs/screenshots" CACHE STRING
    "Where the AppStream screenshots of docs/screenshots/ are published")
set(TALVE_ICON_SIZES 16 24 32 48 64 128 256)

install(TARGETS talve RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION share/talve/content)
install(FILES ${CMAKE_SOURCE_DIR}/data/${TALVE_APP_ID}.desktop DESTINATION share/applications)

set(PROJECT_VERSION ${TALVE_VERSION})
configure_file(${CMAKE_SOURCE_DIR}/data/${TALVE_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${TALVE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${TALVE_APP_ID}.metainfo.xml DESTINATION share/metainfo)

foreach(size ${TALVE_ICON_SIZES})
  install(FILES ${CMAKE_SOURCE_DIR}/content/Icons/talve-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${TALVE_APP_ID}.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME talve)
set(CPACK_PACKAGE_VERSION ${TALVE_VERSION})
set(CPACK_PACKAGE_VENDOR "The TALVE developers")
set(CPACK_PACKAGE_CONTACT "The TALVE developers <talve@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle platformer about moving mass between boxes")
set(CPACK_PACKAGE_DESCRIPTION
    "Run, jump, push and pull boxes through a chain of dusk-lit levels; clicking a box draws mass from the boxes around it. Plays with a keyboard and mouse or a game controller.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TALVE_HOMEPAGE})
# The shared libraries the game links; OpenGL itself is loaded at run time, and so is FFmpeg (for
# the sounds that are not plain WAV files): the packages of the FFmpeg libraries it was built
# against, named after their major versions.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(TALVE_FFMPEG_PACKAGES)
foreach(module libavutil libswresample libavcodec libavformat)
  string(REGEX MATCH "^[0-9]+" major "${FFMPEG_${module}_VERSION}")
  list(APPEND TALVE_FFMPEG_PACKAGES "${module}${major}")
endforeach()
list(JOIN TALVE_FFMPEG_PACKAGES ", " TALVE_FFMPEG_PACKAGES)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, ${TALVE_FFMPEG_PACKAGES}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, fonts-dejavu-core")
include(CPack)
