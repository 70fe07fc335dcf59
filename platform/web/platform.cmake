# The browser, under emscripten (emcmake): our Win32 layer on canvases, the browser's
# voices (or espeak-ng in wasm), into build-web/.
set(J3_OWN_WIN32 ON)
set(J3_DISPLAY_DRIVERS web)
set(J3_SPEECH_ENGINE web)
# Debian's emscripten runs its tools with the machine's Node, which finds their modules
# (acorn) only here; the link step is given the path, whoever runs the build.
set(J3_NODE_PATH /usr/share/nodejs CACHE PATH "Node modules of Debian's emscripten")
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${J3_NODE_PATH})
# The embedder runs on the build machine.
j3_host_tool(j3-embed tools/embed)
