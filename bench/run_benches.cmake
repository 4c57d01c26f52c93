# Runs each benchmark of BENCHES (names parted by commas, in folder DIR)
# on PROGRAM, one after another, each to its end; fails when any of them
# did.
string(REPLACE "," ";" BENCHES "${BENCHES}")
set(failed "")
foreach(bench IN LISTS BENCHES)
  execute_process(COMMAND ${DIR}/${bench} ${PROGRAM} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    list(APPEND failed ${bench})
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "these benchmarks could not be run: ${failed}")
endif()
