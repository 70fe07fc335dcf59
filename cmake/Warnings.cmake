# The warnings every project of the tree builds with: the program, its host tools and
# the fuzzers. Errors come from CMAKE_COMPILE_WARNING_AS_ERROR, which every preset sets.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
