# A fuzzing build: every library gets libFuzzer's coverage and the address
# and undefined-behaviour sanitizers; only the fuzz programs link libFuzzer.
option(TARNWICK_FUZZ "Build the libFuzzer targets (needs Clang)" OFF)
if(TARNWICK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TARNWICK_FUZZ needs Clang (CXX=clang++).")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
endif()
