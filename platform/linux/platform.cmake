# Linux, natively: our Win32 layer on the desktop's display, espeak-ng's voices in a
# worker process, a Debian package (packaging/linux/packaging.cmake sets its hardening
# flags, which must come before the libraries).
set(J3_OWN_WIN32 ON)
set(J3_DISPLAY_DRIVERS memory x11 wayland sdl)
set(J3_SPEECH_ENGINE linux)
include(packaging/linux/packaging.cmake)
# The host tools are targets of this build: the embedder for the resources, the .rc
# writer for the tests of the Windows resources.
j3_host_tool(j3-embed tools/embed)
j3_host_tool(j3-rc tools/rc)
