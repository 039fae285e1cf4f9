// The headless front end: plays a script of protocol commands against the game with
// no window, at a fixed 60 Hz step and as fast as the CPU allows.
#pragma once

#include "app/app_options.h"

namespace dealership {

class World;

// Reads the script (a file, or standard input for "-" or none), prints results to
// standard output and returns the exit code: 0, 1 after a FAIL or error, 2 when the
// script cannot be read.
int run_headless(World& world, const AppOptions& options);

}  // namespace dealership
