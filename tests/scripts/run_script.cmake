# Runs one play script against a fresh save folder; the script's own first-line
# comment "# args: ..." may add command-line options (a seed, a clock, --allow-set).
file(REMOVE_RECURSE ${SAVE_DIR})
file(MAKE_DIRECTORY ${SAVE_DIR})
file(STRINGS ${SCRIPT} header LIMIT_COUNT 1)
set(extra "")
if(header MATCHES "^# args: (.*)$")
  separate_arguments(extra UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
execute_process(
  COMMAND ${GAME} --headless --script ${SCRIPT} --save-dir ${SAVE_DIR} --assets ${ASSETS} ${extra}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "script ${SCRIPT} failed (exit ${rc})\n${err}")
endif()
