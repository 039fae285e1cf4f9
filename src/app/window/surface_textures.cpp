#include "app/window/surface_textures.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>
#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace dealership {
namespace {

constexpr float kFullAnisotropy = 4.0f;   // beyond this software GL pays more than it shows
constexpr GLenum kMaxAnisotropy = 0x84FF;  // GL_MAX_TEXTURE_MAX_ANISOTROPY(_EXT)
constexpr GLenum kAnisotropy = 0x84FE;     // GL_TEXTURE_MAX_ANISOTROPY(_EXT)

bool power_of_two(int n) { return n > 0 && (n & (n - 1)) == 0; }

// Software GL (llvmpipe, softpipe) pays for every texel it blends.
bool software_gl() {
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string_view name = renderer ? renderer : "";
  return name.find("llvmpipe") != std::string_view::npos || name.find("softpipe") != std::string_view::npos;
}

// Anisotropic filtering on a hardware driver; software GL takes several taps a pixel
// for it, about three times the whole frame.
bool has_anisotropy() {
  if (software_gl()) return false;
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    const std::string_view ext = name ? name : "";
    if (ext == "GL_EXT_texture_filter_anisotropic" || ext == "GL_ARB_texture_filter_anisotropic") return true;
  }
  return false;
}

unsigned upload_texture(int width, int height, const std::uint8_t* rgba) {
  unsigned texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glGenerateMipmap(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

}  // namespace

std::optional<SurfaceImage> read_surface_image(const std::filesystem::path& textures_dir, Surface surface,
                                               std::string& error) {
  error.clear();
  const std::string_view name = surface_name(surface);
  if (name.empty()) return std::nullopt;
  const std::filesystem::path file = textures_dir / (std::string(name) + ".png");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
  if (pixels == nullptr) {
    error = file.string() + ": not a readable picture (" + stbi_failure_reason() + ")";
    return std::nullopt;
  }
  // Pictures are stored top row first and v grows up a wall: the bottom row goes first.
  SurfaceImage image{width, height, {}};
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  image.rgba.reserve(row * static_cast<std::size_t>(height));
  for (int y = height - 1; y >= 0; --y) {
    const unsigned char* from = pixels + row * static_cast<std::size_t>(y);
    image.rgba.insert(image.rgba.end(), from, from + row);
  }
  stbi_image_free(pixels);
  // Tiling textures repeat: their mip chain needs sides that halve evenly.
  if (!power_of_two(width) || !power_of_two(height)) {
    error = file.string() + ": " + std::to_string(width) + "x" + std::to_string(height) +
            " is not a power of two on each side";
    return std::nullopt;
  }
  return image;
}

SurfaceTextures::~SurfaceTextures() {
  for (unsigned& t : textures_) {
    if (t != 0 && t != white_) glDeleteTextures(1, &t);
  }
  if (white_ != 0) glDeleteTextures(1, &white_);
  for (unsigned s : samplers_) {
    if (s != 0) glDeleteSamplers(1, &s);
  }
}

void SurfaceTextures::load(const std::filesystem::path& textures_dir, std::vector<std::string>& warnings) {
  constexpr std::uint8_t kWhite[4] = {255, 255, 255, 255};
  white_ = upload_texture(1, 1, kWhite);
  for (std::size_t i = 0; i < kCount; ++i) {
    std::string error;
    const auto image = read_surface_image(textures_dir, static_cast<Surface>(i), error);
    if (!error.empty()) warnings.push_back(error);
    textures_[i] = image ? upload_texture(image->width, image->height, image->rgba.data()) : white_;
  }
  glGenSamplers(static_cast<GLsizei>(samplers_.size()), samplers_.data());
  for (unsigned s : samplers_) {
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
  // Plain: one bilinear tap of the nearest mip, one level coarser than the screen asks.
  const unsigned plain = sampler(TextureDetail::Plain);
  glSamplerParameteri(plain, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glSamplerParameterf(plain, GL_TEXTURE_LOD_BIAS, 1.0f);
  // Full: the mip the screen asks for; blended with the next on hardware, where it is
  // free, one bilinear tap on software GL, where blending two mips doubles the texture's cost.
  const unsigned full = sampler(TextureDetail::Full);
  glSamplerParameteri(full, GL_TEXTURE_MIN_FILTER, software_gl() ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
  if (has_anisotropy()) {
    float most = 1.0f;
    glGetFloatv(kMaxAnisotropy, &most);
    glSamplerParameterf(full, kAnisotropy, std::min(most, kFullAnisotropy));
  }
}

}  // namespace dealership
