# j3_embed(<target> SYMBOL <name> FILES <file>...)
# Adds to <target> a generated C++ source that holds every file as bytes, keyed by the
# number in its file name (resources/bitmaps/071.bmp has id 71). The source defines
#   extern const EmbeddedFile <name>[];  extern const EmbeddedFile* const <name>End;
# sorted by id, as win32/embedded_files.h declares them (a new list is declared there).
function(j3_embed target)
  cmake_parse_arguments(ARG "" "SYMBOL;DIR" "FILES" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  set(out "${ARG_DIR}/${ARG_SYMBOL}.cpp")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND j3-embed "${out}" "${ARG_SYMBOL}" ${ARG_FILES}
    DEPENDS j3-embed ${ARG_FILES}
    COMMENT "Embedding ${ARG_SYMBOL}"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()
