/*
 * These tests turn JSON trees into live objects with build_object_tree and look at the TreeBuild
 * it returns: a root id on success, or an error text that starts with the path of the bad value.
 * The good tree is checked through the World's own lookups. The bad ones must leave the World
 * empty.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/scene/object_json.h"
#include "platform/scene/world.h"
#include "platform/ui/widgets.h"

namespace dealership {
namespace {

struct ObjectJsonTest : ::testing::Test {
  World world;
  ObjectJsonTest() {
    // The JSON names its components by type name, so each type has to be registered before a tree
    // that uses it is built.
    world.register_type<Text>();
    world.register_type<Button>();
    world.register_type<RectTransform>();
  }
};

TEST_F(ObjectJsonTest, BuildsATreeWithComponentsAndPose) {
  const auto tree = nlohmann::json::parse(R"({
    "name": "carSheet", "active": false, "position": [1, 2, 3], "rotation": [0, -90, 0],
    "components": [{"type": "RectTransform", "width": 400, "height": 300}],
    "children": [{"name": "priceText", "tag": "Price",
                  "components": [{"type": "Text", "text": "9355", "font_size": 24}]}]})");
  const TreeBuild built = build_object_tree(world, tree);
  // Asserted rather than expected, because the root id is only worth looking up when the build
  // succeeded.
  ASSERT_EQ(built.error, "");
  GameObject& sheet = world.get(built.root);
  EXPECT_FALSE(sheet.active_self());
  // The -90 in the tree reads back as 270, since angles are given from 0 up to 360. The comparison
  // is exact.
  EXPECT_EQ(sheet.euler_angles().y, 270.0f);
  EXPECT_EQ(sheet.get_component<RectTransform>()->width, 400.0f);
  // The path lookup goes through the inactive root.
  GameObject* price = world.find_path("carSheet/priceText");
  ASSERT_NE(price, nullptr);
  EXPECT_EQ(price->tag, "Price");
  EXPECT_EQ(price->get_component<Text>()->text, "9355");
}

// The path counts from zero and follows the nesting, so a bad type in the first component of the
// first child is reported at children[0].components[0].type, even though the parent itself is
// valid.
TEST_F(ObjectJsonTest, RefusesBadTreesWithTheirPathAndBuildsNothing) {
  struct Case { const char* json; const char* error; };
  const Case cases[] = {
      {R"({"tag": "x"})", "name: needs a string"},
      {R"({"name": "a", "position": [1, 2]})", "position: needs three numbers"},
      {R"({"name": "a", "colour": 1})", "colour: unknown key"},
      {R"({"name": "a", "children": [{"name": "b", "components": [{"type": "Nope"}]}]})",
       "children[0].components[0].type: unknown component type 'Nope'"},
      {R"({"name": "a", "components": [{"type": "Text", "txt": "x"}]})",
       "components[0].txt: Text has no settable field txt"},
      {R"({"name": "a", "components": [{"type": "Text", "font_size": "big"}]})",
       "components[0].font_size: 'big' is not a valid value for font_size"},
  };
  for (const Case& c : cases) {
    const TreeBuild built = build_object_tree(world, nlohmann::json::parse(c.json));
    EXPECT_EQ(built.error, c.error) << c.json;
    EXPECT_FALSE(built.root);
  }
  // Lets destroys that wait for the frame's end go through before the objects are counted.
  world.tick();
  EXPECT_EQ(world.object_count(), 0u);
}

}  // namespace
}  // namespace dealership
