/*
 * Reads the back buffer as packed RGB, turns its rows over and writes them as a PNG. It has to be
 * called after the frame is drawn and before the buffers are swapped, because a swap leaves the
 * back buffer's content undefined.
 */
#include "app/window/screenshot.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>
#include <stb_image_write.h>

#include <algorithm>
#include <vector>

namespace dealership {

std::string save_screenshot(const std::filesystem::path& path, int width, int height) {
  if (width <= 0 || height <= 0) return "screenshot: the window has no size";
  constexpr int kChannels = 3;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * kChannels);
  // Rows are read without padding: at GL's default alignment of 4, a row 5 pixels wide would take
  // 16 bytes instead of 15 and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows start at the bottom; PNG's at the top.
  const std::size_t row = static_cast<std::size_t>(width) * kChannels;
  std::vector<unsigned char> flipped(pixels.size());
  for (int y = 0; y < height; ++y) {
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * y), row,
                flipped.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y)));
  }
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (stbi_write_png(path.string().c_str(), width, height, kChannels, flipped.data(), width * kChannels) == 0) {
    return "screenshot: cannot write " + path.string();
  }
  return {};
}

}  // namespace dealership
