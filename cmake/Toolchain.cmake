# Compiler cache and the warning set every target of ours uses.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

add_library(selvarinex_warnings INTERFACE)
target_compile_options(selvarinex_warnings INTERFACE -Wall -Wextra -Werror)
