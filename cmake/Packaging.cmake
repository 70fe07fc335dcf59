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
# No address yet: lintian's complaint about that is overridden in resources/debian/.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "J3-Tense maintainers")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Reading rows aloud loads espeak-ng at run time, which dpkg-shlibdeps cannot see; the
# tutor runs silent without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libespeak-ng1")
set(CPACK_STRIP_FILES ON)
set(CPACK_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/StripNotes.cmake)

# Debian's hardening, for the optimised builds a package is made from: fortified libc
# calls, a stack protector, and a global offset table made read-only once loaded.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  add_compile_definitions(_FORTIFY_SOURCE=2)
  add_compile_options(-fstack-protector-strong)
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()

# The documents every Debian package carries: the copyright file, and the changelog,
# written in Debian's format from the project's CHANGELOG.md.
set(debian_data ${PROJECT_SOURCE_DIR}/resources/debian)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/changelog.gz
  COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/debian-changelog.sh ${PROJECT_SOURCE_DIR}/CHANGELOG.md
          ${CPACK_PACKAGE_NAME} ${CPACK_DEBIAN_PACKAGE_MAINTAINER} ${PROJECT_BINARY_DIR}/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/cmake/debian-changelog.sh
  VERBATIM)
add_custom_target(j3-changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/changelog.gz)
install(FILES ${debian_data}/copyright ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${debian_data}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME j3-tense)

include(CPack)
