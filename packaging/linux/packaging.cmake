# A Debian package of the tutor, built with `cpack` (or the `package` target).
# Its run-time dependencies are computed by dpkg-shlibdeps from the program itself.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME j3-tense)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tutor of the English tenses of the verb WRITE for readers of Tamil")
set(CPACK_PACKAGE_DESCRIPTION "J3-Tense shows the twelve active and eight passive tenses of the verb WRITE,
each sentence in English with its Tamil translation, one sentence per person.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# No address yet: lintian's complaint about that is overridden in packaging/linux/.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "J3-Tense maintainers")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Reading rows aloud loads espeak-ng at run time, and screen readers see the windows
# through ATK's AT-SPI bridge, loaded at run time too: dpkg-shlibdeps sees neither. The
# tutor runs silent without the one, unseen by screen readers without the other.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libespeak-ng1, libatk-bridge2.0-0")
set(CPACK_STRIP_FILES ON)
set(CPACK_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/linux/strip_notes.cmake)

# Debian's hardening, for the optimised builds a package is made from: fortified libc
# calls, a stack protector, and a global offset table made read-only once loaded.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  add_compile_definitions(_FORTIFY_SOURCE=2)
  add_compile_options(-fstack-protector-strong)
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()

# The documents every Debian package carries: the copyright file, and the changelog,
# written in Debian's format from the project's CHANGELOG.md.
set(debian_data ${PROJECT_SOURCE_DIR}/packaging/linux)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/changelog.gz
  COMMAND sh ${PROJECT_SOURCE_DIR}/packaging/linux/debian-changelog.sh ${PROJECT_SOURCE_DIR}/CHANGELOG.md
          ${CPACK_PACKAGE_NAME} ${CPACK_DEBIAN_PACKAGE_MAINTAINER} ${PROJECT_BINARY_DIR}/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/packaging/linux/debian-changelog.sh
  VERBATIM)
add_custom_target(j3-changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/changelog.gz)
install(FILES ${debian_data}/copyright ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${debian_data}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME j3-tense)

# What a desktop needs to offer the tutor: its menu entry, icon, metadata and manual.
set(desktop ${PROJECT_SOURCE_DIR}/packaging/linux)
install(FILES ${desktop}/j3-tense.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# AppStream names the file after the component id.
install(FILES ${desktop}/j3-tense.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME io.github.j3tense.tutor.metainfo.xml)
foreach(size 16 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/j3-tense-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME j3-tense.png)
endforeach()
# Debian ships manuals compressed, without a time stamp in the archive.
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/j3-tense.1.gz
  COMMAND gzip -9 -n -c ${desktop}/j3-tense.1 > ${PROJECT_BINARY_DIR}/j3-tense.1.gz
  DEPENDS ${desktop}/j3-tense.1)
add_custom_target(j3-manual ALL DEPENDS ${PROJECT_BINARY_DIR}/j3-tense.1.gz)
install(FILES ${PROJECT_BINARY_DIR}/j3-tense.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

include(CPack)
