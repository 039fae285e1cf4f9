#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <stb_image.h>

#include "app/window/model_mesh.h"

namespace dealership {
namespace {

const std::filesystem::path kTextures = std::filesystem::path(DEALERSHIP_SOURCE_ASSETS) / "textures";

// How the renderer lays a texture: repeated both ways, repeated across only (the
// street-level storeys stand once on the ground), or once over a part (a sign's face).
enum class Laid { Repeated, RepeatedAcross, Once };

struct SurfaceTexture {
  const char* name;
  Laid laid;
};

constexpr SurfaceTexture kSurfaceTextures[] = {
    {"asphalt", Laid::Repeated}, {"kerb", Laid::Repeated},   {"pavement", Laid::Repeated},
    {"grass", Laid::Repeated},   {"facade", Laid::Repeated}, {"roof", Laid::Repeated},
    {"wood", Laid::Repeated},    {"bark", Laid::Repeated},   {"leaves", Laid::Repeated},
    {"metal", Laid::Repeated},   {"lot_paint", Laid::Repeated},
    {"facade_ground", Laid::RepeatedAcross},                 {"sign", Laid::Once},
};

struct TexturePixels {
  int width = 0, height = 0, channels = 0;
  std::vector<float> grey;   // mean of the colour channels, 0..255, row by row

  float at(int x, int y) const { return grey[static_cast<std::size_t>(y * width + x)]; }
};

TexturePixels load_texture(const std::filesystem::path& file) {
  TexturePixels p;
  unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &p.channels, 3);
  if (data == nullptr) return {};
  p.grey.resize(static_cast<std::size_t>(p.width * p.height));
  for (std::size_t i = 0; i < p.grey.size(); ++i) p.grey[i] = (data[i * 3] + data[i * 3 + 1] + data[i * 3 + 2]) / 3.0f;
  stbi_image_free(data);
  return p;
}

// The picture averaged over blocks of 4 x 4 pixels: a seam shows in its broad tones,
// which per-pixel grain would otherwise drown.
TexturePixels coarse_texture(const TexturePixels& p) {
  TexturePixels out{p.width / 4, p.height / 4, p.channels, {}};
  out.grey.assign(static_cast<std::size_t>(out.width * out.height), 0.0f);
  for (int y = 0; y < out.height * 4; ++y) {
    for (int x = 0; x < out.width * 4; ++x) out.grey[static_cast<std::size_t>(y / 4 * out.width + x / 4)] += p.at(x, y) / 16;
  }
  return out;
}

// Mean step between column x and the next one (the last wraps to the first).
float texture_column_step(const TexturePixels& p, int x) {
  float sum = 0;
  for (int y = 0; y < p.height; ++y) sum += std::abs(p.at((x + 1) % p.width, y) - p.at(x, y));
  return sum / static_cast<float>(p.height);
}

TexturePixels turned_texture(const TexturePixels& p) {
  TexturePixels out{p.height, p.width, p.channels, std::vector<float>(p.grey.size())};
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) out.grey[static_cast<std::size_t>(x * out.width + y)] = p.at(x, y);
  }
  return out;
}

// How much larger the step across the wrap is than the picture's typical step.
float texture_seam_ratio(const TexturePixels& p) {
  float inside = 0;
  for (int x = 0; x + 1 < p.width; ++x) inside += texture_column_step(p, x);
  inside /= static_cast<float>(p.width - 1);
  return texture_column_step(p, p.width - 1) / (inside + 0.5f);
}

TEST(SurfaceTextures, EachIsASmallSquarePictureThatRepeatsWithoutASeam) {
  for (const SurfaceTexture& t : kSurfaceTextures) {
    const auto file = kTextures / (std::string(t.name) + ".png");
    const TexturePixels p = load_texture(file);
    ASSERT_GT(p.width, 0) << file << " missing or unreadable";
    EXPECT_EQ(p.width, p.height) << t.name;
    EXPECT_TRUE(p.width == 256 || p.width == 512) << t.name << ": " << p.width;
    EXPECT_EQ(p.channels, 3) << t.name << ": opaque, the surfaces' shading reads no alpha";
    const TexturePixels broad = coarse_texture(p);
    if (t.laid != Laid::Once) {
      EXPECT_LT(texture_seam_ratio(broad), 2.0f) << t.name << ": a seam where the columns wrap";
    }
    if (t.laid == Laid::Repeated) {
      EXPECT_LT(texture_seam_ratio(turned_texture(broad)), 2.0f) << t.name << ": a seam where the rows wrap";
    }
  }
}

// The town's surfaces (asphalt to sign) are each laid with the picture of their name.
TEST(SurfaceTextures, EveryTownSurfaceHasItsPicture) {
  for (auto s = static_cast<int>(Surface::Asphalt); s < static_cast<int>(Surface::Count); ++s) {
    const std::string name(surface_name(static_cast<Surface>(s)));
    const bool listed = std::ranges::any_of(kSurfaceTextures, [&](const SurfaceTexture& t) { return t.name == name; });
    EXPECT_TRUE(listed) << name;
    EXPECT_TRUE(std::filesystem::is_regular_file(kTextures / (name + ".png"))) << name;
  }
}

// The check itself: a picture cut from the middle of a gradient has a seam.
TEST(SurfaceTextures, AGradientCutShowsASeam) {
  TexturePixels ramp{64, 64, 3, std::vector<float>(64 * 64)};
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) ramp.grey[static_cast<std::size_t>(y * 64 + x)] = static_cast<float>(x * 2 + y);
  }
  EXPECT_GT(texture_seam_ratio(ramp), 2.0f);
  EXPECT_GT(texture_seam_ratio(turned_texture(ramp)), 2.0f);
}

}  // namespace
}  // namespace dealership
