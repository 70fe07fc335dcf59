# The web build, included by the top CMakeLists.txt under emscripten (emcmake, as
# scripts/build-web.sh runs it): the layer, resources, pictures, content and windows as
# on Linux, on the browser display driver, into build-web/.

# Debian's emscripten runs its tools with the machine's Node, which finds their modules
# (acorn) only here; the link step is given the path, whoever runs the build.
set(J3_NODE_PATH /usr/share/nodejs CACHE PATH "Node modules of Debian's emscripten")
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${J3_NODE_PATH})

include(cmake/Embed.cmake)

# The embedder runs on the build machine: the host's compiler builds it, every time
# (quick when nothing changed), and j3_embed calls it by its target name.
include(ExternalProject)
set(J3_HOST_EMBED ${CMAKE_BINARY_DIR}/host-tools/j3-embed)
ExternalProject_Add(j3-embed-host
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/platform/web/host
  BINARY_DIR ${CMAKE_BINARY_DIR}/host-tools
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=c++
  CMAKE_CACHE_ARGS -DCMAKE_TOOLCHAIN_FILE:STRING=
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${J3_HOST_EMBED})
add_executable(j3-embed IMPORTED GLOBAL)
set_target_properties(j3-embed PROPERTIES IMPORTED_LOCATION ${J3_HOST_EMBED})
add_dependencies(j3-embed j3-embed-host)

add_subdirectory(base)
add_subdirectory(content)
add_subdirectory(display)
# The speech interface only; the browser's voices come with the entry point.
add_library(j3_speech STATIC ${PROJECT_SOURCE_DIR}/speech/speech.cpp)
j3_headers(j3_speech PUBLIC speech)
add_subdirectory(win32)
add_subdirectory(resources)
add_subdirectory(pictures)
add_subdirectory(tutor)
add_subdirectory(platform/web)

# The tests that build for wasm run under Node: the content tests, with GoogleTest built
# from Debian's sources (libgtest-dev ships them).
if(J3_BUILD_TESTS AND EXISTS /usr/src/googletest/CMakeLists.txt)
  set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  if(NOT TARGET GTest::gtest_main)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
  enable_testing()
  include(GoogleTest)
  add_subdirectory(tests/web)
endif()
