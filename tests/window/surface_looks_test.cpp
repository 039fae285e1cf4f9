#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stb_image_write.h>

#include "app/window/surface_looks.h"
#include "app/window/surface_textures.h"

namespace dealership {
namespace {

TEST(SurfaceLooks, EachSurfaceShadesAsWhatItIs) {
  EXPECT_EQ(surface_look(Surface::Lamp).glow, Glow::AtNight);
  EXPECT_EQ(surface_look(Surface::BrakeLamp).glow, Glow::WhenBraking);
  EXPECT_GT(surface_look(Surface::Paint).shininess, surface_look(Surface::Plain).shininess) << "a clear coat";
  EXPECT_GT(surface_look(Surface::Glass).mirror, 0.3f);
  EXPECT_GT(surface_look(Surface::Chrome).mirror, surface_look(Surface::Glass).mirror);
  EXPECT_FALSE(surface_look(Surface::Asphalt).casts_shadow);
  EXPECT_TRUE(surface_look(Surface::Facade).casts_shadow);
  // The highlights a player looks at are lit per pixel; faint ones per vertex.
  for (Surface s : {Surface::Paint, Surface::Glass, Surface::Chrome, Surface::Lamp, Surface::BrakeLamp}) {
    EXPECT_TRUE(surface_look(s).pixel_shine) << static_cast<int>(s);
  }
  for (Surface s : {Surface::Metal, Surface::Roof, Surface::Sign, Surface::Skin, Surface::Facade}) {
    EXPECT_FALSE(surface_look(s).pixel_shine) << static_cast<int>(s);
  }
  for (int i = 0; i <= static_cast<int>(Surface::Count); ++i) {
    const SurfaceLook& look = surface_look(static_cast<Surface>(i));   // Count: the first row, never past the table
    EXPECT_GT(look.covers, 0.0f) << i;
    EXPECT_GT(look.shininess, 0.0f) << i;
  }
}

TEST(SurfaceLooks, TheShapesColourTintsPaintAndUntexturedPrimitivesOnly) {
  struct Case {
    Surface surface;
    bool primitive, textured;
    float share;
  } cases[] = {
      {Surface::Paint, false, false, 1},     // a car model's body takes the catalogue colour
      {Surface::Cloth, false, false, 1},
      {Surface::Glass, false, false, 0},     // its windows do not
      {Surface::Chrome, false, false, 0},
      {Surface::Asphalt, true, false, 1},    // no texture yet: the part's own flat colour
      {Surface::Asphalt, true, true, 0},     // textured: the texture alone
      {Surface::LotPaint, true, true, 1},    // a slot keeps its red or green
      {Surface::Cloth, true, true, 1},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(tint_share(c.surface, c.primitive, c.textured), c.share)
        << static_cast<int>(c.surface) << " " << c.primitive << c.textured;
  }
}

class SurfaceImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("surface_images_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Black on the top row, light below it.
  void write_png(const char* name, int w, int h) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w * h * 3), 200);
    std::fill(pixels.begin(), pixels.begin() + w * 3, 0);
    ASSERT_NE(stbi_write_png((dir_ / name).c_str(), w, h, 3, pixels.data(), w * 3), 0);
  }
  std::filesystem::path dir_;
};

TEST_F(SurfaceImageTest, AMissingFileIsNoTextureAndABrokenOneIsReported) {
  write_png("grass.png", 64, 32);
  write_png("asphalt.png", 100, 64);   // repeats need power-of-two sides for their mips
  std::ofstream(dir_ / "roof.png") << "not a picture";
  std::string error;
  const auto grass = read_surface_image(dir_, Surface::Grass, error);
  ASSERT_TRUE(grass.has_value()) << error;
  EXPECT_EQ(grass->width, 64);
  EXPECT_EQ(grass->height, 32);
  EXPECT_EQ(grass->rgba.size(), 64u * 32u * 4u);
  // v grows up a wall: the picture's bottom row comes first, its top row last.
  EXPECT_EQ(grass->rgba.front(), 200);
  EXPECT_EQ(grass->rgba[grass->rgba.size() - 4], 0);
  EXPECT_FALSE(read_surface_image(dir_, Surface::Kerb, error).has_value());
  EXPECT_TRUE(error.empty()) << "no file is no error: " << error;
  for (const Surface broken : {Surface::Asphalt, Surface::Roof}) {
    EXPECT_FALSE(read_surface_image(dir_, broken, error).has_value());
    EXPECT_NE(error.find(std::string(surface_name(broken)) + ".png"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace dealership
