# The Windows build, included by the top CMakeLists.txt when cross-building with
# platform/windows/mingw-w64-x86_64.cmake. It builds the folders the Linux program shares
# with it (base, content, resources, pictures, tutor) and none of win32/ or display/.

enable_language(RC)

# One self-contained program: the C++ runtime linked in, so it needs only system DLLs.
add_link_options(-static -static-libgcc -static-libstdc++ $<$<CONFIG:Release>:-s>)

# Where the layer stands on Linux, the system libraries stand here.
add_library(j3_win32 INTERFACE)
target_link_libraries(j3_win32 INTERFACE user32 gdi32 comctl32)

# The .rc writer runs on the build machine: built by the host's compiler, as a project
# of its own, every time (it is quick when nothing changed).
include(ExternalProject)
set(J3_RC_WRITER ${CMAKE_BINARY_DIR}/host-tools/j3-rc)
ExternalProject_Add(j3-rc-host
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools/rc
  BINARY_DIR ${CMAKE_BINARY_DIR}/host-tools
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${J3_RC_WRITER})

add_subdirectory(base)
add_subdirectory(content)
# The speech interface; the program adds espeak-ng's voices played through waveOut where
# espeak-ng is built for Windows (scripts/build-windows.sh names it: platform/windows).
set(J3_ESPEAK_NG "" CACHE PATH "espeak-ng built for Windows: its include/, DLLs and espeak-ng-data/")
add_library(j3_speech STATIC ${PROJECT_SOURCE_DIR}/speech/speech.cpp ${PROJECT_SOURCE_DIR}/speech/speech_request.cpp)
j3_headers(j3_speech PUBLIC speech)
add_subdirectory(resources)
add_subdirectory(pictures)
add_subdirectory(tutor)
# The 64-bit build makes the 32-bit program too, in build-windows/i686 (platform/windows).
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(J3_PROGRAM_32 ${CMAKE_BINARY_DIR}/i686/j3-tense.exe)
endif()
add_subdirectory(platform/windows)

if(J3_BUILD_TESTS AND CMAKE_SIZEOF_VOID_P EQUAL 8)
  enable_testing()
  add_subdirectory(tests/platform/windows)
endif()
