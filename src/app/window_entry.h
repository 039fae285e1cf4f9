// The one function the window module exports. The app finds it by name with dlsym, so a
// headless run never maps the window's libraries (SDL, GL, ImGui, the audio stack).
#pragma once

namespace dealership {

class World;
struct AppOptions;

// run_window (app/window/window_app.h) behind a C name.
using WindowEntry = int (*)(World& world, const AppOptions& options);
inline constexpr const char* kWindowEntrySymbol = "dealership_window_run";
// The module's file: beside the executable in a build tree, under the library folder once installed.
inline constexpr const char* kWindowModuleFile = "dealership-window.so";

}  // namespace dealership

extern "C" int dealership_window_run(dealership::World& world, const dealership::AppOptions& options);
