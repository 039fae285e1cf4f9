// The desktop front end: opens the window, runs the frame loop at 60 Hz, draws the
// scene and every shown panel, and feeds input to the game.
#pragma once

#include "app/app_options.h"

namespace dealership {

class World;

// Runs until the player closes the window, the game asks to quit, or the script ends;
// the game gets its quit notice (World::send_quit, with the store commit) once. Returns
// the process exit code; 2 with "no display: use --headless" when no window opens.
int run_window(World& world, const AppOptions& options);

}  // namespace dealership
