# Installation (cmake --install, make install PREFIX=...) and the Debian package (make package).
# The game finds its content in ../share/talve/content from the folder it runs from, so its
# folder (bin/, or games/ in the package) and share/ are side by side below the prefix.
#
# Install components: the default one holds what every installation has; "bin" puts the game in
# bin/ for a plain installation; "deb" is only for the package (excluded from a plain
# installation): the game in games/, as Debian keeps games, the Debian changelog and lintian's
# overrides.
include(${CMAKE_CURRENT_LIST_DIR}/Changelog.cmake)

set(TALVE_APP_ID io.github.talve.talve)
# Build folders configured while the home page had a stand-in default still cache that address.
if(TALVE_HOMEPAGE STREQUAL "https://github.com/talve/talve")
  unset(TALVE_HOMEPAGE CACHE)
  unset(TALVE_SCREENSHOTS CACHE)
endif()
set(TALVE_HOMEPAGE "" CACHE STRING
    "The project's home page; empty: the package and the metainfo name no address at all")
set(TALVE_SCREENSHOTS "" CACHE STRING
    "Where docs/screenshots/ is published (empty: TALVE_HOMEPAGE/raw/main/docs/screenshots)")
set(TALVE_MAINTAINER "The TALVE developers <talve@users.noreply.github.com>" CACHE STRING
    "The package's maintainer and the signer of its changelog entries: Name <address>")
set(TALVE_DEBIAN_REVISION 1)
set(TALVE_ICON_SIZES 16 24 32 48 64 128 256)

# The release notes: their newest release is the version the project declares.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/CHANGELOG
             ${CMAKE_SOURCE_DIR}/data/talve.6)
talve_read_changelog(${CMAKE_SOURCE_DIR}/CHANGELOG ${TALVE_DEBIAN_REVISION} "${TALVE_MAINTAINER}")
if(NOT TALVE_CHANGELOG_VERSION STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "The newest release in CHANGELOG is ${TALVE_CHANGELOG_VERSION}, the project's "
                      "version ${PROJECT_VERSION}: give the release its entry")
endif()

install(TARGETS talve RUNTIME DESTINATION bin COMPONENT bin)
install(TARGETS talve RUNTIME DESTINATION games COMPONENT deb EXCLUDE_FROM_ALL)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION share/talve/content)
install(FILES ${CMAKE_SOURCE_DIR}/data/${TALVE_APP_ID}.desktop DESTINATION share/applications)

# The metainfo names an address only when there is one.
set(TALVE_SCREENSHOTS_URL "${TALVE_SCREENSHOTS}")
if(TALVE_SCREENSHOTS_URL STREQUAL "")
  set(TALVE_SCREENSHOTS_URL "${TALVE_HOMEPAGE}/raw/main/docs/screenshots")
endif()
configure_file(${CMAKE_SOURCE_DIR}/data/${TALVE_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${TALVE_APP_ID}.metainfo.xml.configured @ONLY)
file(READ ${CMAKE_BINARY_DIR}/${TALVE_APP_ID}.metainfo.xml.configured metainfo)
if(TALVE_HOMEPAGE STREQUAL "")
  string(REGEX REPLACE "  <url type=\"homepage\">[^\n]*\n" "" metainfo "${metainfo}")
  string(REGEX REPLACE "  <screenshots>.*</screenshots>\n" "" metainfo "${metainfo}")
endif()
file(WRITE ${CMAKE_BINARY_DIR}/${TALVE_APP_ID}.metainfo.xml "${metainfo}")
install(FILES ${CMAKE_BINARY_DIR}/${TALVE_APP_ID}.metainfo.xml DESTINATION share/metainfo)

foreach(size ${TALVE_ICON_SIZES})
  install(FILES ${CMAKE_SOURCE_DIR}/content/Icons/talve-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${TALVE_APP_ID}.png)
endforeach()

# The manual page, the licence and the release notes; gzip -n keeps the files the same from one
# configuration to the next.
set(TALVE_DOC_BUILD ${CMAKE_BINARY_DIR}/doc)
file(MAKE_DIRECTORY ${TALVE_DOC_BUILD})
file(WRITE ${TALVE_DOC_BUILD}/changelog.Debian "${TALVE_CHANGELOG_DEBIAN}")
foreach(pair "data/talve.6:talve.6.gz" "CHANGELOG:changelog.gz"
        "${TALVE_DOC_BUILD}/changelog.Debian:changelog.Debian.gz")
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  execute_process(COMMAND gzip -9nc ${from} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                  OUTPUT_FILE ${TALVE_DOC_BUILD}/${to} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${from}")
  endif()
endforeach()
install(FILES ${TALVE_DOC_BUILD}/talve.6.gz DESTINATION share/man/man6)
install(FILES ${CMAKE_SOURCE_DIR}/data/copyright ${TALVE_DOC_BUILD}/changelog.gz
        DESTINATION share/doc/talve)
install(FILES ${TALVE_DOC_BUILD}/changelog.Debian.gz DESTINATION share/doc/talve
        COMPONENT deb EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_SOURCE_DIR}/data/talve.lintian-overrides DESTINATION share/lintian/overrides
        RENAME talve COMPONENT deb EXCLUDE_FROM_ALL)

# The package: one .deb of the default and "deb" components.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Unspecified deb)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_PACKAGE_NAME talve)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TALVE_DEBIAN_REVISION})
set(CPACK_PACKAGE_VENDOR "The TALVE developers")
set(CPACK_PACKAGE_CONTACT "${TALVE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TALVE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle platformer about moving mass between boxes")
# One line of the control file's long description each, under 79 columns with its leading space.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Run, jump, push and pull boxes through a chain of dusk-lit levels: an intro,\n"
    "a baby room, a circus, a forest and an end. Clicking a box draws mass from\n"
    "the boxes around it: it grows while they shrink.\n"
    "\n"
    "Checkpoints save the progress of each level. Plays with a keyboard and mouse\n"
    "or a game controller.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(NOT TALVE_HOMEPAGE STREQUAL "")
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TALVE_HOMEPAGE})
endif()
set(CPACK_STRIP_FILES ON)
# Depends: the libraries the game links, as dpkg-shlibdeps finds them in the built binary.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Recommends: what the game opens at run time. OpenGL (through libepoxy) and the Mesa drivers;
# a font for the frame rate (F12); FFmpeg's libraries, for sounds that are not plain WAV files: their
# packages are those holding the libraries the build compiled against, looked up when packaging
# (cmake/PackageRecommends.cmake).
set(CPACK_TALVE_RECOMMENDS libgl1 libegl1 libgl1-mesa-dri fonts-dejavu-core)
set(CPACK_TALVE_RUNTIME_LIBRARIES)
foreach(module libavutil libswresample libavcodec libavformat)
  list(APPEND CPACK_TALVE_RUNTIME_LIBRARIES
       "${FFMPEG_${module}_LIBDIR}/${module}${CMAKE_SHARED_LIBRARY_SUFFIX}")
endforeach()
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageRecommends.cmake)
include(CPack)
