# What a host tool's folder sets when it is built alone, as a project of its own for a
# cross build (cmake/HostTools.cmake): the language level and the warnings of the tree.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
include(${CMAKE_CURRENT_LIST_DIR}/Warnings.cmake)
