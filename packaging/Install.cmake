# Install rules and the Debian package. The installed game finds its content in
# <prefix>/share/wigdrop, relative to its own executable (engine/content/ContentRoots), so the
# tree can be unpacked or moved anywhere.
set(WIGDROP_DATA_DIR ${CMAKE_INSTALL_DATADIR}/wigdrop)
set(WIGDROP_RELEASE_DATE "2026-12-24")

install(TARGETS wigdrop wigdrop-prefs RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# What the build generated into its own content folder (the sounds; the baked art of a baked-art
# build) but the WAV copies the loudness checks read, then the authored content (the READMEs are
# for developers; installed second, so that an authored file wins over a generated one of the
# same name, as it does in the game's root order), then the index of the two together. scripts/ContentIndex.cmake lists by
# the same rules (scripts/check-package.sh checks that the index and the tree agree).
install(DIRECTORY ${WIGDROP_GENERATED_CONTENT_DIR}/ DESTINATION ${WIGDROP_DATA_DIR}
        PATTERN "*.wav" EXCLUDE PATTERN "*.stamp" EXCLUDE PATTERN index.txt EXCLUDE REGEX "/[.][^/]*$" EXCLUDE)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${WIGDROP_DATA_DIR}
        PATTERN README.md EXCLUDE PATTERN index.txt EXCLUDE REGEX "/[.][^/]*$" EXCLUDE)
install(FILES ${WIGDROP_INSTALLED_INDEX} DESTINATION ${WIGDROP_DATA_DIR})

configure_file(${CMAKE_CURRENT_LIST_DIR}/wigdrop.desktop.in ${CMAKE_BINARY_DIR}/packaging/${WIGDROP_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wigdrop.metainfo.xml.in ${CMAKE_BINARY_DIR}/packaging/${WIGDROP_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${WIGDROP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${WIGDROP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wigdrop)
set(CPACK_PACKAGE_VENDOR "wigdrop developers")
set(CPACK_PACKAGE_CONTACT "wigdrop developers <wigdrop@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual portrait physics game: catch the falling wig on a bald head")
set(CPACK_PACKAGE_DESCRIPTION "Drag the bald head sideways to catch a falling wig, a chain of hinged hair pieces,
and keep it on the very smooth head. Thirty-six stages, each with its own gimmicks.")
set(CPACK_PACKAGE_FILE_NAME "wigdrop_${PROJECT_VERSION}_amd64")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Library dependencies come from the binaries (dpkg-shlibdeps); the fonts the game looks up
# through fontconfig are data and must be named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-wqy-microhei, fontconfig")
if(NOT WIGDROP_BAKED_ART)
  # The game opens librsvg when it first draws SVG art rather than linking it, so dpkg-shlibdeps
  # does not see it; the render and intrinsic-size calls it uses came with 2.52.
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", librsvg2-2 (>= 2.52)")
endif()
set(CPACK_STRIP_FILES ON)
include(CPack)
