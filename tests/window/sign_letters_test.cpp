#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/window/sign_letters.h"
#include "mesh_bounds.h"
#include "platform/render/text_3d.h"
#include "platform/scene/world.h"

namespace dealership {
namespace {

// Every letter of every title is a model, so no sign loses a letter.
TEST(SignLetters, EveryTitlesLettersHaveTheirBlocks) {
  for (const char* name : {"OfficeSign_0", "WorkshopSign_0", "AuctionSign_0"}) {
    const std::string_view title = sign_title(name);
    ASSERT_FALSE(title.empty()) << name;
    for (char c : title) {
      if (c != ' ') EXPECT_NE(find_model(std::string("glyph_") + c), kNoModel) << name << " " << c;
    }
  }
  EXPECT_TRUE(sign_title("Sign_3").empty());
}

// On a long low sign and on a short tall one, turned to face the street, the letters
// keep their shape, stand on the panel's face and stay inside it, read in order.
TEST(SignLetters, TheTitleSitsCentredOnTheFaceAtItsOwnShape) {
  struct Case {
    Vec3 size;
    float yaw;
  } cases[] = {{{16, 2.2f, 0.3f}, 0}, {{3, 2.0f, 0.3f}, -90}};
  for (const Case& c : cases) {
    World world;
    GameObject& sign = world.create("OfficeSign_0");
    sign.set_local_position({10, 6, -8});
    sign.set_local_scale(c.size);
    sign.set_euler_angles({0, c.yaw, 0});
    const std::vector<DrawShape> shapes = scene_shapes(world);
    ASSERT_EQ(shapes.size(), 1u + 8u);   // the panel, "USED CARS" without its space
    EXPECT_EQ(shapes[0].model, find_model("sign"));
    const Mat4 to_sign = glm::inverse(sign.world_matrix());
    float last_reader_x = -1e9f;
    for (std::size_t i = 1; i < shapes.size(); ++i) {
      const DrawShape& letter = shapes[i];
      // Square blocks: as tall as wide per metre, however the panel is stretched.
      EXPECT_NEAR(glm::length(Vec3(letter.transform[0])), glm::length(Vec3(letter.transform[1])), 1e-4f);
      const testing::Bounds b = testing::bounds_of(models()[letter.model], Surface::Count, to_sign * letter.transform);
      EXPECT_GE(b.lo.x, -0.5f) << i;   // in the panel's unit space
      EXPECT_LE(b.hi.x, 0.5f) << i;
      EXPECT_GE(b.lo.y, 0.0f) << i;
      EXPECT_LE(b.hi.y, 1.0f) << i;
      EXPECT_NEAR(b.lo.z, 0.5f, 1e-3f) << i;   // on the face, standing out of it
      // The reader's right is -X: each letter lies further that way.
      EXPECT_GT(-b.hi.x, last_reader_x) << i;
      last_reader_x = -b.hi.x;
    }
  }
}

// The office's name (its sign's Text3D) replaces the title: block capitals, one cell a
// character (a letter the blocks lack, as a UTF-8 "é", leaves a gap), and the longest
// name the field takes stays inside the panel.
TEST(SignLetters, TheOfficeNameStandsInCapitalsInsideThePanel) {
  struct Case {
    const char* name;
    std::size_t blocks;
  } cases[] = {{"Mo's cars", 8}, {"Caf\xC3\xA9 & Co", 6}, {"WWWWWWWWWWWWWWWWWWWWWWWW", 24}};
  for (const Case& c : cases) {
    World world;
    GameObject& sign = world.create("OfficeSign_0");
    sign.set_local_scale({12, 1.6f, 0.3f});
    sign.add_component<Text3D>().text = c.name;
    const std::vector<DrawShape> shapes = scene_shapes(world);
    ASSERT_EQ(shapes.size(), 1u + c.blocks) << c.name;
    const Mat4 to_sign = glm::inverse(sign.world_matrix());
    for (std::size_t i = 1; i < shapes.size(); ++i) {
      const testing::Bounds b = testing::bounds_of(models()[shapes[i].model], Surface::Count, to_sign * shapes[i].transform);
      EXPECT_GE(b.lo.x, -0.5f) << c.name << " " << i;
      EXPECT_LE(b.hi.x, 0.5f) << c.name << " " << i;
    }
  }
  World world;
  world.create("OfficeSign_0").add_component<Text3D>();   // not named yet: the title stands
  EXPECT_EQ(scene_shapes(world).size(), 1u + 8u);
}

}  // namespace
}  // namespace dealership
