# Each library exports its own headers and nothing else. The headers of a folder are
# linked into a root of the library's own in the build tree, so that "content/x.h"
# resolves for a target that links j3_content and fails to compile for any other:
# the build, not a review, refuses an include of a library not linked.

# j3_headers(target scope folder...): the target (PUBLIC for a library, PRIVATE for a
# program) sees the headers directly in each folder, by their path from the top.
function(j3_headers target scope)
  cmake_path(GET CMAKE_CURRENT_FUNCTION_LIST_DIR PARENT_PATH top)
  set(root ${CMAKE_BINARY_DIR}/header-roots/${target})
  file(REMOVE_RECURSE ${root})
  foreach(folder ${ARGN})
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${top} ${top}/${folder}/*.h)
    file(MAKE_DIRECTORY ${root}/${folder})
    foreach(header ${headers})
      file(CREATE_LINK ${top}/${header} ${root}/${header} SYMBOLIC)
    endforeach()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${root})
endfunction()
