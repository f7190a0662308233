# Compiler cache and the warning set every target of ours uses.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

add_library(selvarinex_warnings INTERFACE)
target_compile_options(selvarinex_warnings INTERFACE -Wall -Wextra -Werror
  # Unity builds include sources into one another, so GCC takes every source but the first for a
  # header and flags its anonymous-namespace types; that warning only means something for headers.
  $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>
  # GCC 12 reports impossible sizes inside libstdc++'s own string code once it inlines at -O3
  # (stringop-overflow, restrict, array-bounds false positives); they stay warnings in release builds.
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<CONFIG:Release>>:-Wno-error=stringop-overflow -Wno-error=restrict -Wno-error=array-bounds>)
