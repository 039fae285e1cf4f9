#include "app/window/ui_pictures.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <functional>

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

// Muted colours that white text stays readable on.
constexpr std::array<Vec4, 6> kDerived{Vec4{0.2f, 0.42f, 0.62f, 1}, Vec4{0.24f, 0.5f, 0.32f, 1},
                                       Vec4{0.55f, 0.32f, 0.2f, 1},  Vec4{0.42f, 0.3f, 0.55f, 1},
                                       Vec4{0.5f, 0.45f, 0.2f, 1},   Vec4{0.28f, 0.3f, 0.34f, 1}};

}  // namespace

std::optional<std::filesystem::path> picture_file(const std::filesystem::path& assets_ui, std::string_view sprite) {
  if (!plain_name(sprite)) return std::nullopt;
  std::filesystem::path file = assets_ui / (std::string(sprite) + ".png");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  return file;
}

Vec4 shown_color(const Image& image, const GameObject& object) {
  if (image.color != Vec4(1, 1, 1, 1)) return image.color;
  const std::string_view key = image.sprite.empty() ? std::string_view(object.name) : std::string_view(image.sprite);
  return kDerived[std::hash<std::string_view>{}(key) % kDerived.size()];
}

UiPictures::~UiPictures() {
  for (auto& [name, picture] : loaded_) {
    if (picture.texture != 0) glDeleteTextures(1, &picture.texture);
  }
}

const PictureTexture& UiPictures::get(const std::string& sprite) {
  if (auto it = loaded_.find(sprite); it != loaded_.end()) return it->second;
  PictureTexture& picture = loaded_[sprite];
  const auto file = picture_file(dir_, sprite);
  if (!file) return picture;
  int channels = 0;
  unsigned char* pixels = stbi_load(file->c_str(), &picture.width, &picture.height, &channels, 4);
  if (pixels == nullptr) return picture;
  glGenTextures(1, &picture.texture);
  glBindTexture(GL_TEXTURE_2D, picture.texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glBindTexture(GL_TEXTURE_2D, 0);
  stbi_image_free(pixels);
  return picture;
}

}  // namespace dealership
