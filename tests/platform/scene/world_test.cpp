/*
 * These tests cover the World itself: poses through the parent chain, lookups by name, path, tag
 * and type, scene loads, clocks and input. Most act on a fresh World and read the answer back,
 * with tick as the point where deferred work such as destroys, scene loads and queued input takes
 * effect. Frames are 1/60 second unless a test says otherwise, so frame counts and clock values
 * can be worked out exactly. Keeper and FirstFrame report through static members, which are not
 * tied to one World.
 */
#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "platform/store/save_store.h"

namespace dealership {
namespace {

// Taking a parent keeps the world pose by default, so the car stays at (10, 0, 5) although the
// truck is turned by 90 degrees. Moving the truck from x 10 to x 20 carries the car to (20, 0, 5),
// and leaving the parent keeps it there.
TEST(Hierarchy, WorldPoseFollowsParentAndSurvivesReparent) {
  World world;
  GameObject& truck = world.create("truck");
  truck.set_local_position({10, 0, 0});
  truck.set_euler_angles({0, 90, 0});
  GameObject& car = world.create("car");
  car.set_local_position({10, 0, 5});
  car.set_parent(truck.id());
  EXPECT_NEAR(glm::length(car.position() - Vec3(10, 0, 5)), 0.0f, 1e-4f);
  truck.set_local_position({20, 0, 0});
  EXPECT_NEAR(glm::length(car.position() - Vec3(20, 0, 5)), 0.0f, 1e-4f);
  car.set_parent({});
  EXPECT_NEAR(glm::length(car.position() - Vec3(20, 0, 5)), 0.0f, 1e-4f);
  EXPECT_EQ(world.roots().size(), 2u);
}

// The world pose is cached; every write above an object must reach it and its watcher.
TEST(Hierarchy, ChangesAboveAnObjectReachItsCachedPoseAndItsWatcher) {
  struct Counter : TransformWatcher {
    int heard = 0;
    void transform_changed(GameObject&) override { ++heard; }
  } watcher;
  World world;
  GameObject& yard = world.create("yard");
  GameObject& truck = world.create("truck", yard.id());
  GameObject& car = world.create("car", truck.id());
  car.set_local_position({0, 1, 0});
  car.watch_transform(&watcher);
  // Reading the position fills the cache and so arms the watcher for the next change.
  EXPECT_NEAR(glm::length(car.position() - Vec3(0, 1, 0)), 0.0f, 1e-5f);

  yard.set_local_position({5, 0, 0});
  // No pose was read since the write above, so this second write is not heard.
  yard.set_local_position({7, 0, 0});
  EXPECT_EQ(watcher.heard, 1) << "heard once until the pose is read again";
  EXPECT_NEAR(glm::length(car.position() - Vec3(7, 1, 0)), 0.0f, 1e-5f);
  yard.set_local_scale({2, 2, 2});
  // The yard's scale of 2 stretches the car's height of 1 to 2, while the yard's own position of 7
  // stays as it is.
  EXPECT_NEAR(glm::length(car.position() - Vec3(7, 2, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(car.lossy_scale().x, 2.0f, 1e-5f);
  truck.set_local_rotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1)));
  // The quarter turn about z takes the car's offset (0, 1, 0) to (-1, 0, 0). Doubled by the yard's
  // scale it is -2, and 7 - 2 gives 5.
  EXPECT_NEAR(glm::length(car.position() - Vec3(5, 0, 0)), 0.0f, 1e-4f);
  EXPECT_EQ(watcher.heard, 3);

  GameObject& lot = world.create("lot");
  lot.set_local_position({0, 0, 50});
  // The false keeps the local pose instead of the world pose, so the car jumps to the lot and the
  // watcher hears it.
  car.set_parent(lot.id(), false);
  EXPECT_EQ(watcher.heard, 4);
  EXPECT_NEAR(glm::length(car.position() - Vec3(0, 1, 50)), 0.0f, 1e-5f) << "the same local pose under the new parent";
}

// Angles are wrapped into the range from 0 up to but not including 360: -90 becomes 270 and 450
// becomes 90. The same rotation can be written with other angles, so the case of 10 and 200 also
// checks that a triple already in range comes back as it was set.
TEST(Hierarchy, EulerReadBackStaysWithin0And360) {
  struct Case { Vec3 in; Vec3 out; };
  const Case cases[] = {
      {{0, -90, 0}, {0, 270, 0}},
      {{0, 450, 0}, {0, 90, 0}},
      {{10, 200, 0}, {10, 200, 0}},
      {{0, 0, -30}, {0, 0, 330}},
  };
  World world;
  GameObject& o = world.create("o");
  for (const Case& c : cases) {
    o.set_euler_angles(c.in);
    const Vec3 e = o.euler_angles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(e[i], c.out[i], 1e-3f) << "in " << c.in.x << "," << c.in.y << "," << c.in.z;
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
    }
  }
}

// Making a parent a child of its own child would close a loop that no walk up the tree could
// leave. The call changes nothing: a stays a root and b stays under it.
TEST(Hierarchy, ParentCyclesAreRefused) {
  World world;
  GameObject& a = world.create("a");
  GameObject& b = world.create("b", a.id());
  a.set_parent(b.id());
  EXPECT_EQ(a.parent(), ObjectId{});
  EXPECT_EQ(b.parent(), a.id());
}

// A leading slash in a path makes no difference, and path_of gives the form without one. A miss is
// a null pointer. The plain search by name skips inactive objects, and the "any" form finds them.
TEST(Find, ByNamePathAndTag) {
  World world;
  GameObject& ui = world.create("UI");
  GameObject& panel = world.create("Panel", ui.id());
  GameObject& label = world.create("Label", panel.id());
  label.tag = "Coins";
  GameObject& hidden = world.create("Hidden", ui.id());
  hidden.set_active(false);
  EXPECT_EQ(world.find_path("UI/Panel/Label"), &label);
  EXPECT_EQ(world.find_path("/UI/Panel"), &panel);
  EXPECT_EQ(world.find_path("UI/Nope"), nullptr);
  EXPECT_EQ(world.find_by_name("Label"), &label);
  EXPECT_EQ(world.find_by_name("Hidden"), nullptr) << "only active objects";
  EXPECT_EQ(world.find_any_by_name("Hidden"), &hidden);
  EXPECT_EQ(world.find_with_tag("Coins"), &label);
  EXPECT_EQ(world.path_of(label), "UI/Panel/Label");
}

class FoundLight : public Component {
  DEALERSHIP_COMPONENT(FoundLight)
};
class FoundLamp : public FoundLight {
  DEALERSHIP_COMPONENT(FoundLamp)
};

// The answers by type are kept between calls: each change to what lives must reach them.
TEST(Find, ComponentsByTypeFollowAddsHidesRemovalsAndDestroys) {
  World world;
  GameObject& street = world.create("street");
  FoundLight& sun = world.create("sun").add_component<FoundLight>();
  FoundLamp& first = world.create("first", street.id()).add_component<FoundLamp>();
  // Asks the World anew at each call, so a stale kept answer would show.
  const auto lights = [&world] { return world.find_components<FoundLight>(); };
  EXPECT_EQ(lights(), (std::vector<FoundLight*>{&sun, &first})) << "derived types too, in creation order";
  EXPECT_EQ(world.find_components<FoundLamp>(), std::vector<FoundLamp*>{&first});

  FoundLamp& second = world.create("second", street.id()).add_component<FoundLamp>();
  EXPECT_EQ(lights(), (std::vector<FoundLight*>{&sun, &first, &second})) << "a component added after the last call";
  // Only the parent is hidden, yet both lamps under it must drop out.
  street.set_active(false);
  EXPECT_EQ(lights(), std::vector<FoundLight*>{&sun}) << "hidden objects' components are left out";
  EXPECT_EQ(world.find_component<FoundLamp>(), nullptr);
  street.set_active(true);
  EXPECT_EQ(world.find_component<FoundLamp>(), &first);

  // Removal counts at once; no tick runs before the next check.
  first.object().remove_component(first);
  EXPECT_EQ(lights(), (std::vector<FoundLight*>{&sun, &second})) << "removed, even before the frame's end";
  world.destroy(sun.object_id());
  world.tick(1.0 / 60.0);
  EXPECT_EQ(lights(), std::vector<FoundLight*>{&second}) << "destroyed";
  EXPECT_EQ(world.find_component<FoundLight>(), &second);
}

// Keeps a single instance alive across scene loads: the first to awake claims the static pointer
// and asks the World to keep its object, and a later one destroys its own object instead.
class Keeper : public Component {
  DEALERSHIP_COMPONENT(Keeper)
 public:
  static inline Keeper* Instance = nullptr;
  void awake() override {
    if (Instance && Instance != this) {
      world().destroy(object_id());
      // Leaves before the claim below, so the duplicate neither replaces the instance nor is kept
      // across loads.
      return;
    }
    Instance = this;
    world().keep_across_loads(object_id());
  }
  void on_destroy() override {
    // The duplicate also gets here when it is destroyed, and without this check it would clear the
    // pointer to the survivor.
    if (Instance == this) Instance = nullptr;
  }
};

// Both scenes build a "Tasks" object. The one from Town survives the load, so the one built by
// MainMenue finds the instance taken and removes itself within the same tick, which leaves one.
// Town is built once, and a request for an unknown scene is refused with false.
TEST(Scenes, LoadReplacesObjectsButKeepsSurvivorsSingle) {
  World world;
  int builds = 0;
  world.register_scene("Town", [&](World& w) {
    ++builds;
    w.create("GameManager");
    w.create("Tasks").add_component<Keeper>();
  });
  world.register_scene("MainMenue", [&](World& w) {
    w.create("Menu");
    w.create("Tasks").add_component<Keeper>();
  });
  // Builds at once, without a tick, so the instance can be read on the next line.
  ASSERT_TRUE(world.load_scene_now("Town"));
  Keeper* first = Keeper::Instance;
  ASSERT_NE(first, nullptr);
  world.tick();
  EXPECT_TRUE(world.load_scene("MainMenue"));
  EXPECT_NE(world.find_by_name("GameManager"), nullptr) << "the load waits for the frame end";
  world.tick();
  EXPECT_EQ(world.active_scene(), "MainMenue");
  EXPECT_EQ(world.find_by_name("GameManager"), nullptr);
  EXPECT_NE(world.find_by_name("Menu"), nullptr);
  EXPECT_EQ(world.find_all_by_name("Tasks").size(), 1u);
  EXPECT_EQ(Keeper::Instance, first);
  EXPECT_FALSE(world.load_scene("Nowhere"));
  EXPECT_EQ(builds, 1);
}

// The request does not cut the frame short: a value stored between it and the frame's end must
// still be there once the new scene is in.
TEST(Scenes, WritesAfterALoadRequestStillLand) {
  World world;
  world.register_scene("A", [](World&) {});
  world.register_scene("B", [](World&) {});
  world.load_scene_now("A");
  world.load_scene("B");
  world.store().set_int("eighttimetaturial", 2);
  world.tick();
  EXPECT_EQ(world.store().get_int("eighttimetaturial"), 2);
}

class LoadAsker : public Component {
  DEALERSHIP_COMPONENT(LoadAsker)
 public:
  void update() override {
    // Compared with one exact frame, so the request is made once.
    if (world().time().frame_count == 3) world().load_scene("Town");
  }
};

class FirstFrame : public Component {
  DEALERSHIP_COMPONENT(FirstFrame)
 public:
  // Static, so it can be read without finding the component, but it holds the last start from any
  // World until another one overwrites it.
  static inline std::uint64_t started_at = 0;
  void start() override { started_at = world().time().frame_count; }
};

// A window lets a load wait so it can draw its loading screen; the new scene must still
// be built at the same frame and clocks and start in the same frame as headless, where
// it is built at the end of the frame that asked for it.
TEST(Scenes, ALoadThatWaitsForTheLoadingScreenKeepsTheFramesOfAnImmediateOne) {
  enum class Way { Immediate, WaitsForTheNextTick, FinishedBetweenFrames };
  struct Seen {
    std::uint64_t built_at, started_at;
    double time_at_build;
  };
  // Plays the same five frames with one way of loading and returns what the new scene saw.
  const auto play = [](Way way) {
    World world;
    world.set_scene_loads_wait(way != Way::Immediate);
    Seen seen{};
    world.register_scene("Menu", [](World& w) { w.create("Menu").add_component<LoadAsker>(); });
    world.register_scene("Town", [&](World& w) {
      seen.built_at = w.time().frame_count;
      seen.time_at_build = w.time().time;
      w.create("GameManager").add_component<FirstFrame>();
    });
    world.load_scene_now("Menu");
    // The request is made in the third of these frames. An immediate load is built at its end,
    // while a waiting one is still pending after the loop.
    for (int i = 0; i < 3; ++i) world.tick();
    if (way != Way::Immediate) {
      EXPECT_EQ(world.scene_waiting(), "Town");
      EXPECT_EQ(world.active_scene(), "Menu") << "the old scene stays while the loading screen is drawn";
      EXPECT_NE(world.find_by_name("Menu"), nullptr);
    }
    if (way == Way::FinishedBetweenFrames) {
      // Builds the waiting scene between two ticks, so the frame count must still read 3 in its
      // builder.
      world.finish_scene_load();
      EXPECT_EQ(world.scene_waiting(), "");
      EXPECT_EQ(world.active_scene(), "Town");
    }
    // If the load is still waiting, the first of these ticks has to build the scene before it
    // advances the frame count. The scene's objects then start in that same frame, number 4.
    for (int i = 0; i < 2; ++i) world.tick();
    EXPECT_EQ(world.active_scene(), "Town");
    // Read before the next run, which would overwrite it.
    seen.started_at = FirstFrame::started_at;
    return seen;
  };
  const Seen immediate = play(Way::Immediate);
  EXPECT_EQ(immediate.built_at, 3u);
  EXPECT_EQ(immediate.started_at, 4u);
  for (Way way : {Way::WaitsForTheNextTick, Way::FinishedBetweenFrames}) {
    const Seen waited = play(way);
    EXPECT_EQ(waited.built_at, immediate.built_at);
    EXPECT_EQ(waited.started_at, immediate.started_at);
    EXPECT_DOUBLE_EQ(waited.time_at_build, immediate.time_at_build);
  }
}

// A window's first scene is built before its first frame, after the loading screen.
TEST(Scenes, TheFirstSceneCanWaitForTheFirstFrame) {
  World world;
  world.register_scene("Town", [](World& w) { w.create("GameManager").add_component<FirstFrame>(); });
  // An unknown name is refused at once, not at the tick that would have built it.
  EXPECT_FALSE(world.load_scene_next_frame("Nowhere"));
  ASSERT_TRUE(world.load_scene_next_frame("Town"));
  EXPECT_EQ(world.scene_waiting(), "Town");
  EXPECT_EQ(world.find_by_name("GameManager"), nullptr);
  // Builds the scene ahead of the frame's own work, so its component starts in frame 1 and not in
  // frame 2.
  world.tick();
  EXPECT_EQ(world.active_scene(), "Town");
  EXPECT_EQ(FirstFrame::started_at, 1u);
}

class FixedCounter : public Component {
  DEALERSHIP_COMPONENT(FixedCounter)
 public:
  int fixed = 0;
  void fixed_update() override { ++fixed; }
};

// Sixty ticks of 1/60 second make one second of game time and 60 fixed steps. With the scale at
// zero, sixty more leave both where they were, while the unscaled clock goes on to two seconds.
TEST(Time, ScaleZeroStopsGameTimeAndFixedSteps) {
  World world;
  auto& counter = world.create("c").add_component<FixedCounter>();
  for (int i = 0; i < 60; ++i) world.tick();
  EXPECT_EQ(counter.fixed, 60);
  EXPECT_NEAR(world.time().time, 1.0, 1e-9);
  world.time().time_scale = 0.0;
  for (int i = 0; i < 60; ++i) world.tick();
  EXPECT_EQ(counter.fixed, 60);
  EXPECT_NEAR(world.time().time, 1.0, 1e-9);
  EXPECT_NEAR(world.time().unscaled_time, 2.0, 1e-9);
}

// The override holds for a single frame. The unscaled delta reports the full 2 seconds, but the
// game delta is cut to maximum_delta, so one slow frame cannot make the game leap. The next tick
// is back at 1/60.
TEST(Time, SlowFrameOverrideAndClampedGameDelta) {
  World world;
  world.override_next_frame_time(2.0);
  world.tick();
  EXPECT_DOUBLE_EQ(world.time().unscaled_delta, 2.0);
  EXPECT_DOUBLE_EQ(world.time().delta, world.time().maximum_delta);
  world.tick();
  EXPECT_DOUBLE_EQ(world.time().unscaled_delta, 1.0 / 60.0);
}

// A change of input is queued and applied by the next tick. The went-down edge is true for that
// one frame, while is_down stays true as long as the input is held.
TEST(Input, EdgesCountInTheNextFrame) {
  World world;
  world.set_input("interact", true);
  EXPECT_FALSE(world.input().is_down("interact")) << "queued for the next frame's input stage";
  world.tick();
  EXPECT_TRUE(world.input_went_down("interact"));
  world.tick();
  EXPECT_FALSE(world.input_went_down("interact"));
  EXPECT_TRUE(world.input().is_down("interact"));
}

}  // namespace
}  // namespace dealership
