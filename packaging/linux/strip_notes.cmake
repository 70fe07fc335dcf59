# Run by CPack on the staged files before it packs them: takes from the program the
# compiler's .comment and the .note section, which a strip without arguments leaves
# and nothing reads at run time (Debian's own packaging tools take them out too).
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/j3-tense")
foreach(program IN LISTS programs)
  execute_process(COMMAND "${CPACK_OBJCOPY}" --remove-section=.comment --remove-section=.note "${program}"
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "objcopy could not clean ${program}")
  endif()
endforeach()
if(NOT programs)
  message(FATAL_ERROR "no staged j3-tense under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
