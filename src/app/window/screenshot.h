// Saving what the window shows as a PNG.
//
// Offers: save_screenshot(), which reads the back buffer of the current GL context.
// Does not offer: video capture.
#pragma once

#include <filesystem>
#include <string>

namespace dealership {

// Writes the current back buffer (width × height pixels) to `path`; an error text,
// empty on success.
std::string save_screenshot(const std::filesystem::path& path, int width, int height);

}  // namespace dealership
