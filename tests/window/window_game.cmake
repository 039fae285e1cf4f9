# Plays a script in the real game's window under Xvfb and headless: the output must be
# the same (the window changes nothing in the game), and the screenshot not blank.
# PRELOAD: libraries the window program starts with (LD_PRELOAD), or empty.
set(preload "")
if(PRELOAD)
  set(preload env LD_PRELOAD=${PRELOAD})
endif()
foreach(mode headless window)
  file(REMOVE_RECURSE ${WORK}/${mode})
  file(MAKE_DIRECTORY ${WORK}/${mode})
endforeach()
set(args --script ${SCRIPT} --seed 1 --clock 2026-01-01T09:00:00 --scene Town --assets ${ASSETS})
execute_process(COMMAND ${GAME} --headless ${args} --save-dir ${WORK}/headless
  RESULT_VARIABLE rc OUTPUT_VARIABLE headless ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "headless run failed (exit ${rc})\n${err}")
endif()
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${preload} ${GAME} ${args} --save-dir ${WORK}/window
    --screenshot ${WORK}/town.png 30
  RESULT_VARIABLE rc OUTPUT_VARIABLE windowed ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "window run failed (exit ${rc})\n${err}")
endif()
if(NOT headless STREQUAL windowed)
  message(FATAL_ERROR "the window changed the script's output\n--- headless\n${headless}\n--- window\n${windowed}")
endif()
execute_process(COMMAND ${CHECK} ${WORK}/town.png  0 0 1280 720 8
  RESULT_VARIABLE rc OUTPUT_VARIABLE out)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "screenshot ${WORK}/town.png looks blank")
endif()
