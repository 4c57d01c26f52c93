# Renders the manual page as plain text for a Windows reader: no bold,
# underline or colour sequences, no hyphenated line ends, DOS line ends.
# Run as: cmake -DGROFF=... -DSOURCE=tarnwick.1 -DOUTPUT=tarnwick.txt -P text_manual.cmake
execute_process(
  COMMAND ${GROFF} -man -Tascii -P-cbou -rHY=0 ${SOURCE}
  OUTPUT_VARIABLE text
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR text STREQUAL "")
  message(FATAL_ERROR "groff could not render ${SOURCE} (status ${status})")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUTPUT} "${text}")
