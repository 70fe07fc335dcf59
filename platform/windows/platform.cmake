# Windows, cross-built with mingw-w64 (mingw-w64-x86_64.cmake, mingw-w64-i686.cmake): the
# system's USER32, GDI32 and COMCTL32 in place of our layer and its drivers, windres in
# place of the embedder, espeak-ng's voices played through waveOut.
set(J3_OWN_WIN32 OFF)
set(J3_DISPLAY_DRIVERS)
set(J3_SPEECH_ENGINE windows)
enable_language(RC)
# One self-contained program: the C++ runtime linked in, so it needs only system DLLs.
add_link_options(-static -static-libgcc -static-libstdc++ $<$<CONFIG:Release>:-s>)
# Where the layer stands on Linux, the system libraries stand here.
add_library(j3_win32 INTERFACE)
target_link_libraries(j3_win32 INTERFACE user32 gdi32 comctl32)
# espeak-ng built for Windows (scripts/build-windows.sh builds it): its include/, DLLs and
# espeak-ng-data/; without it the program is silent.
set(J3_ESPEAK_NG "" CACHE PATH "espeak-ng built for Windows: its include/, DLLs and espeak-ng-data/")
# The 64-bit build makes the 32-bit program too, in build-windows/i686.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(J3_PROGRAM_32 ${CMAKE_BINARY_DIR}/i686/j3-tense.exe)
endif()
# The .rc writer runs on the build machine.
j3_host_tool(j3-rc tools/rc)
