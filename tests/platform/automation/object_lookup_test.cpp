/*
 * Checks that text typed by a user or script leads to the right object or component, and that a
 * lookup which can't decide says why. One fixture world holds deliberately confusing names. The
 * tests turn objects into paths and back, then try bare names, indexed paths and references
 * through a component's fields. Lookups return a result with either a pointer or an error text,
 * and the tests read whichever side they expect.
 */
#include "platform/automation/object_lookup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/automation/automation_test_scene.h"

namespace dealership {
namespace {

using automation::find_component;
using automation::find_object;
using automation::objects_in_tree_order;
using automation::path_of;
using automation_test::ShopController;
using ::testing::HasSubstr;

// The shop scene plus the awkward cases: roots sharing a name, a child named like a
// root, a name that looks like an index, and an inactive branch.
struct LookupTest : ::testing::Test {
  World world{automation_test::test_config()};
  LookupTest() {
    automation_test::build_shop_scene(world);
    world.create("Car");
    GameObject& label = world.create("Label");
    world.create("Row[1]", label.id());
    world.create("Row", label.id());
    // Switching off the shop puts its widgets in an inactive branch, which lookups by name and
    // path must still reach.
    world.find_path("Canvas/Shop")->set_active(false);
  }
};

TEST_F(LookupTest, EveryPrintedPathFindsItsOwnObject) {
  for (GameObject* o : objects_in_tree_order(world)) {
    const std::string path = path_of(world, *o);
    const auto found = find_object(world, path);
    EXPECT_EQ(found.object, o) << path << ": " << found.error;
  }
  // Indices count from 0, so the second root named Car is [1]. Manager is unique and prints as its
  // bare name.
  EXPECT_EQ(path_of(world, *world.find_all_by_name("Car")[1]), "/Car[1]");
  EXPECT_EQ(path_of(world, *world.find_path("Manager")), "Manager");
}

TEST_F(LookupTest, AmbiguousNamesAskForAPathAndHeldObjectsResolve) {
  EXPECT_THAT(find_object(world, "Car").error, HasSubstr("2 objects are named 'Car'"));
  EXPECT_EQ(find_object(world, "Hidden").object, world.find_any_by_name("Hidden")) << "inactive objects are found";
  // The root Label has one child named "Row[1]" and only one named "Row", so reading the index
  // first would find no second Row.
  EXPECT_EQ(find_object(world, "/Label/Row[1]").object->name, "Row[1]") << "an exact name wins over an index";
  // Goes through the controller's list of ids: rows.1 is the second row, and Caption is its only
  // child.
  EXPECT_EQ(find_object(world, "ShopController.rows.1/Caption").object,
            world.find_path("Canvas/Rows")->child(1)->child(0));
}

TEST_F(LookupTest, ASingleInstanceIsFoundAndSeveralAreRefused) {
  EXPECT_EQ(find_component(world, "ShopController").component, world.find_path("Manager")->get_component<ShopController>());
  GameObject& spare = world.create("Spare");
  spare.add_component<ShopController>();
  spare.set_active(false);
  EXPECT_EQ(find_component(world, "ShopController").component->object().name, "Manager")
      << "the one on an active object wins";
  spare.set_active(true);
  EXPECT_THAT(find_component(world, "ShopController").error,
              HasSubstr("2 ShopController components: use PATH:ShopController"));
  EXPECT_EQ(find_component(world, "Spare:ShopController").component->object().name, "Spare");
}

TEST_F(LookupTest, ObjectsBeingDestroyedAreGone) {
  // No frame runs between the destroy and the lookups, so the object must drop out of them at
  // once.
  world.destroy(world.find_path("Manager")->id());
  EXPECT_THAT(find_object(world, "Manager").error, HasSubstr("no object 'Manager'"));
  EXPECT_THAT(find_component(world, "ShopController").error, HasSubstr("no ShopController component"));
}

}  // namespace
}  // namespace dealership
