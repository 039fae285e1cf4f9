// Loads the window front end (a module) when a window is to open.
#pragma once

#include <string>

#include "app/window_entry.h"

namespace dealership {

// The window module's entry, loaded from a fixed place beside the executable (the build
// tree), else from the installed library folder; never from a path the environment or
// the command line gives. Null and a reason in `error` when it is missing or does not
// load. The module stays loaded to the end: the world keeps its audio backend.
WindowEntry load_window_module(std::string& error);

}  // namespace dealership
