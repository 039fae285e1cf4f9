/*
 * Finds the PNG for a sprite name, uploads it as a GL texture and picks the colour for images
 * without one. UiPictures::get asks picture_file for the path and remembers the outcome by name.
 * The destructor deletes the textures, so the GL context must still be current then.
 */
#include "app/window/ui_pictures.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>
#include <stb_image.h>

#include <algorithm>
#include <array>

#include "app/window/gl_texture.h"
#include "platform/scene/object.h"
#include "platform/ui/widgets.h"

namespace dealership {
namespace {

constexpr std::size_t kMaxNameLength = 64;

bool plain_name(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  return std::ranges::all_of(name, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// The theme's face for images the game left white: one colour, so unset buttons and
// boxes match the palette (ui_theme.h) and white text stays readable on them.
constexpr Vec4 kUnsetFace{0.23f, 0.31f, 0.45f, 1};

}  // namespace

std::optional<std::filesystem::path> picture_file(const std::filesystem::path& assets_ui, std::string_view sprite) {
  if (!plain_name(sprite)) return std::nullopt;
  std::filesystem::path file = assets_ui / (std::string(sprite) + ".png");
  // With the error code, a failed file query reads as no picture instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  return file;
}

// The match is exact: white at alpha 0.5 keeps its own colour.
Vec4 shown_color(const Image& image) {
  return image.color != Vec4(1, 1, 1, 1) ? image.color : kUnsetFace;
}

UiPictures::~UiPictures() {
  for (auto& [name, picture] : loaded_) {
    if (picture.texture != 0) glDeleteTextures(1, &picture.texture);
  }
}

const PictureTexture& UiPictures::get(const std::string& sprite) {
  if (auto it = loaded_.find(sprite); it != loaded_.end()) return it->second;
  // Stored before anything can fail, so each early return leaves a remembered texture 0. Map
  // references survive later insertions, so the result stays valid while this object lives.
  PictureTexture& picture = loaded_[sprite];
  const auto file = picture_file(dir_, sprite);
  if (!file) return picture;
  int channels = 0;
  // The 4 makes stb_image deliver RGBA whatever the file holds, matching the upload format below.
  unsigned char* pixels = stbi_load(file->c_str(), &picture.width, &picture.height, &channels, 4);
  if (pixels == nullptr) return picture;
  picture.texture = make_clamped_texture(GL_RGBA8, picture.width, picture.height, GL_RGBA, pixels);
  stbi_image_free(pixels);
  return picture;
}

}  // namespace dealership
