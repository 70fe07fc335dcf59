# Makes the installer with makensis, telling it the space each Windows really gets: the
# files it installs there (the 64-bit or the 32-bit program and DLL, the voice data, the
# licences and notices) and the uninstaller, in KiB rounded up a file. makensis would
# count both programs and both DLLs, and the uninstaller not at all. The uninstaller's
# size is learnt from a first run (it does not depend on the sizes).
#   cmake -DMAKENSIS=... -DSCRIPT=installer.nsi -DOUTFILE=setup.exe -DDEFINES="-DA=1|-DB=2"
#         -DPROGRAM64=... -DPROGRAM32=... -DSHARED="file|file|folder" [-DDLL64=... -DDLL32=...]
#         -P make_installer.cmake
string(REPLACE "|" ";" defines "${DEFINES}")
string(REPLACE "|" ";" shared "${SHARED}")

function(kib_of out)
  set(total 0)
  foreach(path IN LISTS ARGN)
    if(IS_DIRECTORY ${path})
      file(GLOB_RECURSE files LIST_DIRECTORIES false ${path}/*)
    else()
      set(files ${path})
    endif()
    foreach(file IN LISTS files)
      file(SIZE ${file} bytes)
      math(EXPR total "${total} + (${bytes} + 1023) / 1024")
    endforeach()
  endforeach()
  set(${out} ${total} PARENT_SCOPE)
endfunction()

function(run_makensis)
  execute_process(COMMAND ${MAKENSIS} -V2 ${defines} ${ARGN} ${SCRIPT} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "makensis failed (${result})")
  endif()
endfunction()

get_filename_component(work ${OUTFILE} DIRECTORY)
set(uninstaller ${work}/j3-tense-uninstaller-size.exe)
file(REMOVE ${uninstaller})
run_makensis(-DSIZE64_KB=0 -DSIZE32_KB=0 -DKEEP_UNINSTALLER=${uninstaller} -DOUTFILE=${OUTFILE})
kib_of(uninstall ${uninstaller})
file(REMOVE ${uninstaller})
kib_of(size64 ${PROGRAM64} ${DLL64} ${shared})
kib_of(size32 ${PROGRAM32} ${DLL32} ${shared})
math(EXPR size64 "${size64} + ${uninstall}")
math(EXPR size32 "${size32} + ${uninstall}")
message(STATUS "The installer asks for ${size64} KiB on 64-bit Windows, ${size32} KiB on 32-bit")
run_makensis(-DSIZE64_KB=${size64} -DSIZE32_KB=${size32} -DOUTFILE=${OUTFILE})
