# The end-to-end tests' hands on child processes and on a private X server. The
# benchmarks drive whole processes with them too and are configured before the tests,
# so the library is defined by whichever includes this file first.
if(NOT TARGET j3_e2e_support)
  add_library(j3_e2e_support STATIC
    ${CMAKE_CURRENT_LIST_DIR}/processes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x_desktop.cpp)
  target_include_directories(j3_e2e_support PUBLIC ${PROJECT_SOURCE_DIR})
endif()
