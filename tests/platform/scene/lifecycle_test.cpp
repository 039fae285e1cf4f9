#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/world.h"

namespace dealership {
namespace {

using Events = std::vector<std::string>;

// Appends "<object>:<event>" for every lifecycle call it gets.
class Recorder : public Component {
  DEALERSHIP_COMPONENT(Recorder)
 public:
  explicit Recorder(Events& log) : log_(log) {}
  Events& log_;

 protected:
  void note(const char* event) { log_.push_back(object().name + ":" + event); }
  void awake() override { note("awake"); }
  void on_enable() override { note("enable"); }
  void start() override { note("start"); }
  void fixed_update() override { note("fixed"); }
  void update() override { note("update"); }
  void late_update() override { note("late"); }
  void on_disable() override { note("disable"); }
  void on_destroy() override { note("destroy"); }
  void on_application_pause(bool paused) override { note(paused ? "pause" : "resume"); }
  void on_application_quit() override { note("quit"); }
};

TEST(Lifecycle, FullOrderOfOneObject) {
  Events log;
  World world;
  GameObject& a = world.create("a");
  a.add_component<Recorder>(log);
  world.tick();
  world.tick();
  a.set_active(false);
  world.tick();
  a.set_active(true);
  world.destroy(a.id());
  world.tick();
  EXPECT_EQ(log, (Events{"a:awake", "a:enable",                          // on creation
                         "a:start", "a:fixed", "a:update", "a:late",      // frame 1
                         "a:fixed", "a:update", "a:late",                 // frame 2
                         "a:disable",                                     // hidden: frame 3 silent
                         "a:enable", "a:disable", "a:destroy"}));
}

TEST(Lifecycle, InactiveObjectAwakesOnFirstActivation) {
  Events log;
  World world;
  GameObject& parent = world.create("p");
  parent.set_active(false);
  GameObject& child = world.create("c", parent.id());
  child.add_component<Recorder>(log);
  world.tick();
  EXPECT_TRUE(log.empty());
  parent.set_active(true);
  EXPECT_EQ(log, (Events{"c:awake", "c:enable"}));
  EXPECT_TRUE(child.active_in_hierarchy());
}

TEST(Lifecycle, ChildInactiveBySelfStaysQuietWhenParentToggles) {
  Events log;
  World world;
  GameObject& parent = world.create("p");
  GameObject& child = world.create("c", parent.id());
  child.add_component<Recorder>(log);
  child.set_active(false);
  log.clear();
  parent.set_active(false);
  parent.set_active(true);
  EXPECT_TRUE(log.empty());
}

TEST(Lifecycle, DisabledComponentGetsNoUpdatesButObjectKeepsOthers) {
  Events log_a, log_b;
  World world;
  GameObject& o = world.create("o");
  auto& a = o.add_component<Recorder>(log_a);
  o.add_component<Recorder>(log_b);
  a.set_enabled(false);
  world.tick();
  EXPECT_EQ(log_a, (Events{"o:awake", "o:enable", "o:disable"}));
  EXPECT_EQ(log_b.back(), "o:late");
}

TEST(Lifecycle, ApplicationNoticesReachActiveComponents) {
  Events log;
  World world;
  GameObject& o = world.create("o");
  o.add_component<Recorder>(log);
  GameObject& hidden = world.create("h");
  hidden.add_component<Recorder>(log);
  hidden.set_active(false);
  log.clear();
  world.send_pause(true);
  world.send_pause(false);
  world.send_quit();
  EXPECT_EQ(log, (Events{"o:pause", "o:resume", "o:quit"}));
}

TEST(Lifecycle, DestroyIsDeferredAndHandlesGoStale) {
  Events log;
  World world;
  GameObject& parent = world.create("p");
  GameObject& child = world.create("c", parent.id());
  child.add_component<Recorder>(log);
  const ObjectId parent_id = parent.id();
  const ObjectId child_id = child.id();
  world.tick();
  log.clear();
  world.destroy(parent_id);
  EXPECT_TRUE(world.is_valid(child_id)) << "memory stays until the frame ends";
  EXPECT_EQ(log, (Events{"c:disable"}));
  world.tick();
  EXPECT_FALSE(world.is_valid(parent_id));
  EXPECT_FALSE(world.is_valid(child_id));
  EXPECT_EQ(log.back(), "c:destroy");
  // A new object may reuse the slot but never the generation.
  GameObject& reused = world.create("r");
  EXPECT_FALSE(reused.id() == parent_id);
  EXPECT_EQ(world.find(parent_id), nullptr);
  EXPECT_TRUE(world.roots() == std::vector<ObjectId>{reused.id()});
}

class Spawner : public Component {
  DEALERSHIP_COMPONENT(Spawner)
 public:
  explicit Spawner(Events& l) : log(l) {}
  Events& log;
  bool done = false;
  void update() override {
    if (done) return;
    done = true;
    world().create("late").add_component<Recorder>(log);
  }
};

TEST(Lifecycle, StartRunsBeforeFirstUpdateEvenWhenAddedMidFrame) {
  Events log;
  World world;
  world.create("s").add_component<Spawner>(log);
  world.tick();
  EXPECT_EQ(log, (Events{"late:awake", "late:enable"})) << "no update in the frame it was added";
  world.tick();
  EXPECT_EQ(log, (Events{"late:awake", "late:enable", "late:start", "late:fixed", "late:update", "late:late"}));
}

}  // namespace
}  // namespace dealership
