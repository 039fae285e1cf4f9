# Runs the real window under Xvfb, saves a screenshot and checks it is not blank in the
# 3D area and in the panel area.
# PRELOAD: libraries the window program starts with (LD_PRELOAD), or empty.
set(preload "")
if(PRELOAD)
  set(preload env LD_PRELOAD=${PRELOAD})
endif()
file(REMOVE ${OUT})
execute_process(
  COMMAND ${WITH_DISPLAY} ${preload} ${DEMO} --screenshot ${OUT} 30
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "window run failed (exit ${rc})\n${out}\n${err}")
endif()
# 3D view left of the dealer panel; the dealer panel itself.
execute_process(
  COMMAND ${CHECK} ${OUT}  300 150 500 400 12  860 120 390 470 8
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "screenshot ${OUT} looks blank\n${err}")
endif()
