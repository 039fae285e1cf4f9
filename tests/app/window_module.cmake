# The window front end is a module the game loads only when a window opens:
#  - the game itself maps none of the window's libraries (SDL, GL, ImGui, the audio stack);
#  - the module fits the game (every symbol resolves): with SDL's display-less driver the
#    window path gets as far as asking for a GL context;
#  - a copy of the game with no module beside it (or a broken one) still plays headless,
#    and the window path says what is missing instead of failing later.
# GAME, MODULE, ASSETS, WORK (a scratch folder).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/bin ${WORK}/save)
file(WRITE ${WORK}/quit.txt "quit\n")

execute_process(COMMAND ldd ${GAME} RESULT_VARIABLE rc OUTPUT_VARIABLE libraries)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ldd ${GAME} failed")
endif()
if(libraries MATCHES "(libSDL2[^ ]*|libGL[^ ]*|libOpenGL[^ ]*|libpulse[^ ]*|libjack[^ ]*|libglib[^ ]*|libfluidsynth[^ ]*)")
  message(FATAL_ERROR "the game maps ${CMAKE_MATCH_1} although a headless run opens no window:\n${libraries}")
endif()

set(no_display ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy)
set(play --script ${WORK}/quit.txt --assets ${ASSETS} --save-dir ${WORK}/save)

# expect_run(NAME EXIT_CODE STDERR_REGEX COMMAND...)
function(expect_run name code pattern)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL code OR NOT err MATCHES "${pattern}")
    message(FATAL_ERROR "${name}: exit ${rc} (want ${code}), stderr not matching '${pattern}'\n${out}\n${err}")
  endif()
endfunction()

expect_run("window, module in place" 2 "(^|\n)no display: use --headless" ${no_display} ${GAME} ${play})

file(COPY ${GAME} DESTINATION ${WORK}/bin)
get_filename_component(game_name ${GAME} NAME)
get_filename_component(module_name ${MODULE} NAME)
set(copy ${WORK}/bin/${game_name})
expect_run("headless, no module" 0 "" ${copy} --headless ${play})
expect_run("window, no module" 2 "window front end is missing \\(no [^ ]*/${module_name} " ${no_display} ${copy} ${play})
file(WRITE ${WORK}/bin/${module_name} "not a shared object\n")
expect_run("window, broken module" 2 "${module_name} does not load: " ${no_display} ${copy} ${play})
