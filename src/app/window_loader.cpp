/*
 * Finds the window module beside the running executable or in the installed library folder and
 * turns its exported C symbol into a callable pointer. The first candidate that is a regular file
 * settles the result: if it does not load or lacks the symbol, the later place is not tried.
 */
#include "app/window_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace dealership {
namespace {

std::filesystem::path executable_dir() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path{} : self.parent_path();
}

}  // namespace

WindowEntry load_window_module(std::string& error) {
  const std::filesystem::path dir = executable_dir();
  if (dir.empty()) {
    error = "cannot find the executable's folder (/proc/self/exe)";
    return nullptr;
  }
  const std::filesystem::path places[] = {
      dir / kWindowModuleFile,
      (dir / DEALERSHIP_MODULE_DIR_FROM_BIN / kWindowModuleFile).lexically_normal(),
  };
  for (const std::filesystem::path& place : places) {
    std::error_code ec;
    // The error_code overload keeps a missing or unreadable place from throwing; the loop just
    // moves on to the next one.
    if (!std::filesystem::is_regular_file(place, ec)) continue;
    // Every symbol now: a module that does not fit this executable fails here, not mid-game.
    void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      const char* why = dlerror();
      error = place.string() + " does not load: " + (why ? why : "unknown error");
      return nullptr;
    }
    if (auto entry = reinterpret_cast<WindowEntry>(dlsym(module, kWindowEntrySymbol))) return entry;
    error = place.string() + " has no " + kWindowEntrySymbol;
    return nullptr;
  }
  error = std::string("the window front end is missing (no ") + places[0].string() + " nor " + places[1].string() + ")";
  return nullptr;
}

}  // namespace dealership
