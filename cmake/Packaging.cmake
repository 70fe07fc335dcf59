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
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "J3-Tense maintainers")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Reading rows aloud loads espeak-ng at run time, which dpkg-shlibdeps cannot see; the
# tutor runs silent without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libespeak-ng1")
set(CPACK_STRIP_FILES ON)
include(CPack)
