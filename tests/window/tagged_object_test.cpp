/*
 * Checks a lookup that keeps the object it found and moves on once that object stops qualifying.
 * Each change runs in a new World, and a second test starts with no holder of the tag.
 */
#include <gtest/gtest.h>

#include "app/window/tagged_object.h"
#include "platform/scene/world.h"

namespace dealership {
namespace {

// The kept answer is World::find_with_tag's whatever happened to the object since.
TEST(TaggedObject, AnswersAsASearchWouldAfterEachChange) {
  const struct {
    const char* change;
    void (*apply)(World&, GameObject&);
  } changes[] = {
      {"retagged", [](World&, GameObject& o) { o.tag = "Untagged"; }},
      {"hidden", [](World&, GameObject& o) { o.set_active(false); }},
      {"destroyed", [](World& w, GameObject& o) { w.destroy(o.id()); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.change);
    World world;
    GameObject& first = world.create("Walker");
    first.tag = "Character";
    TaggedObject character("Character");
    ASSERT_EQ(character.find(world), &first);
    // The second holder exists before the change, so losing the first must move the answer here,
    // not to null.
    GameObject& second = world.create("Other walker");
    second.tag = "Character";
    EXPECT_EQ(character.find(world), &first) << "kept while it holds the tag";
    c.apply(world, first);
    EXPECT_EQ(character.find(world), &second);
  }
}

TEST(TaggedObject, FindsOneThatCameAfterNoneHeldTheTag) {
  World world;
  TaggedObject character("Character");
  // A null answer must not stick: the same finder has to notice the walker created next.
  EXPECT_EQ(character.find(world), nullptr);
  GameObject& walker = world.create("Walker");
  walker.tag = "Character";
  EXPECT_EQ(character.find(world), &walker);
}

}  // namespace
}  // namespace dealership
