# j3_host_tool(<name> <folder>): the tool built from <folder> (a project of its own that
# defines the executable <name>) runs on the build machine. A native build builds it as
# one of its targets; a cross build (Windows, the browser) builds the folder with the
# host's compiler as a project of its own, every time (quick when nothing changed), and
# <name> names that program, so that custom commands call it by its target name alike.
function(j3_host_tool name folder)
  if(NOT CMAKE_CROSSCOMPILING)
    add_subdirectory(${folder} ${CMAKE_BINARY_DIR}/host-tools/${name})
    return()
  endif()
  include(ExternalProject)
  set(binary ${CMAKE_BINARY_DIR}/host/${name})
  ExternalProject_Add(${name}-host
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/${folder}
    BINARY_DIR ${binary}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=c++
               -DCMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}
    CMAKE_CACHE_ARGS -DCMAKE_TOOLCHAIN_FILE:STRING=
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${binary}/${name})
  add_executable(${name} IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${binary}/${name})
  add_dependencies(${name} ${name}-host)
endfunction()
