/*
 * Each test builds a fresh World, attaches small components whose hooks write to a log or bump a
 * counter, drives whole frames with tick, and compares the exact result. Order is therefore part
 * of what is checked, not only which hooks ran. Some hooks fire inside the call that causes them,
 * such as set_active, set_enabled or destroy, while start and the frame phases come from tick.
 * Many tests clear the log after their setup so that the expected list holds only the calls under
 * test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/lifecycle.h"
#include "platform/scene/world.h"

namespace dealership {
namespace {

using Events = std::vector<std::string>;

// Appends "<object>:<event>" for every lifecycle call it gets.
class Recorder : public Component {
  DEALERSHIP_COMPONENT(Recorder)
 public:
  explicit Recorder(Events& log) : log_(log) {}
  // Held by reference, so the log must outlive the component; the tests declare it before the
  // World, which is therefore destroyed first.
  Events& log_;
  std::function<void()> act;   // runs once, in the next update

 protected:
  // The object's name goes in front so that several recorders can share one log and still be told
  // apart.
  void note(const char* event) { log_.push_back(object().name + ":" + event); }
  void awake() override { note("awake"); }
  void on_enable() override { note("enable"); }
  void start() override { note("start"); }
  void fixed_update() override { note("fixed"); }
  void update() override {
    note("update");
    // The exchange empties act before the call, so the callback runs once and may even set a new
    // act. The callable lives in a temporary until the call returns, so changing act meanwhile
    // does not pull it away.
    if (act) std::exchange(act, {})();
  }
  void late_update() override { note("late"); }
  void on_disable() override { note("disable"); }
  void on_destroy() override { note("destroy"); }
  void on_application_pause(bool paused) override { note(paused ? "pause" : "resume"); }
  void on_application_quit() override { note("quit"); }
};

// Awake and enable come with creation, and start comes once, ahead of the first fixed update.
// Showing the object again brings a second enable but no second awake or start. The destroy that
// follows disables it at once, so the last tick adds only the destroy event and no frame calls.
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

// A component added under an inactive parent gets no hook at all, even over a whole frame.
// Activating the parent then runs awake and enable inside set_active: the log is checked without
// another tick, so start is not in it yet.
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

// The child's own flag is off, so its effective state is inactive before, during and after the
// parent's toggle, and no hook is due. The clear drops the events of the setup, including the
// disable from switching the child off.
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

// Both recorders sit on one object and would write the same "o:" prefix, so each gets its own log.
// The first is switched off before any tick and so never reaches start, while the second runs
// through to the late update of the same frame.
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
  // The notices are delivered inside these calls, so no tick is needed. The hidden object's
  // recorder would show up as "h:" entries if it were reached.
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
  // The ids are copied while the objects live, because the references must not be used once the
  // tick has freed them; a stale id can still be asked about.
  const ObjectId parent_id = parent.id();
  const ObjectId child_id = child.id();
  world.tick();
  log.clear();
  world.destroy(parent_id);
  EXPECT_TRUE(world.is_valid(child_id)) << "memory stays until the frame ends";
  // Destroying the parent disables the child at once, but on_destroy waits for the end of the
  // frame.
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
    // Set before the spawn so that one object is made, however many frames follow.
    done = true;
    world().create("late").add_component<Recorder>(log);
  }
};

// The object is created from inside the update walk. Its awake and enable run during
// add_component, but it joins neither the rest of that walk nor the late update after it. Start
// and all three phases follow in the second tick.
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

namespace dealership {
namespace {

// What one component does to another in the middle of the update walk, and what both
// then do for the rest of that frame and the next.
struct WalkChange {
  const char* name;
  bool b_disabled_before = false;      // b never starts until switched on
  bool b_hidden_before = false;        // b's object inactive from the start
  // By then a has started, so switching it back on must not bring a second start.
  bool a_off_after_first_frame = false;
  bool b_acts = false;                 // else a acts
  std::function<void(World&, Recorder& a, Recorder& b)> change;
  Events expected;                     // the two frames after the first
};

// Object a is created first, so it is walked first. The change happens in the update walk, after
// both fixed updates, which is why "b:fixed" still appears when b is then switched off. Destroying
// an object puts its destroy event after the late updates, while removing a component gives it at
// once. In the last case a is switched on too late for this update walk but still gets the late
// update of that frame; a component that has not started yet has to wait for the next frame.
TEST(Lifecycle, ChangesDuringTheWalkTakeEffectInCreationOrder) {
  const std::vector<WalkChange> cases = {
      {"an earlier one disables a later one: it does not update",
       false, false, false, false, [](World&, Recorder&, Recorder& b) { b.set_enabled(false); },
       {"a:fixed", "b:fixed", "a:update", "b:disable", "a:late",
        "a:fixed", "a:update", "a:late"}},
      {"an earlier one destroys a later one's object",
       false, false, false, false, [](World& w, Recorder&, Recorder& b) { w.destroy(b.object_id()); },
       {"a:fixed", "b:fixed", "a:update", "b:disable", "a:late", "b:destroy",
        "a:fixed", "a:update", "a:late"}},
      {"an earlier one removes a later one",
       false, false, false, false, [](World&, Recorder&, Recorder& b) { b.object().remove_component(b); },
       {"a:fixed", "b:fixed", "a:update", "b:disable", "b:destroy", "a:late",
        "a:fixed", "a:update", "a:late"}},
      {"one destroys its own object: the later one goes on",
       false, false, false, false, [](World& w, Recorder& a, Recorder&) { w.destroy(a.object_id()); },
       {"a:fixed", "b:fixed", "a:update", "a:disable", "b:update", "b:late", "a:destroy",
        "b:fixed", "b:update", "b:late"}},
      {"switched on for the first time: starts and updates from the next frame",
       true, false, false, false, [](World&, Recorder&, Recorder& b) { b.set_enabled(true); },
       {"a:fixed", "a:update", "b:enable", "a:late",
        "b:start", "a:fixed", "b:fixed", "a:update", "b:update", "a:late", "b:late"}},
      {"its object shown later: awakes, then starts before its first update",
       false, true, false, false, [](World&, Recorder&, Recorder& b) { b.object().set_active(true); },
       {"a:fixed", "a:update", "b:awake", "b:enable", "a:late",
        "b:start", "a:fixed", "b:fixed", "a:update", "b:update", "a:late", "b:late"}},
      {"an earlier started one switched back on by a later one: updates from the next frame",
       false, false, true, true, [](World&, Recorder& a, Recorder&) { a.set_enabled(true); },
       {"b:fixed", "b:update", "a:enable", "a:late", "b:late",
        "a:fixed", "b:fixed", "a:update", "b:update", "a:late", "b:late"}},
  };
  for (const WalkChange& c : cases) {
    SCOPED_TRACE(c.name);
    Events log;
    World world;
    auto& a = world.create("a").add_component<Recorder>(log);
    GameObject& b_object = world.create("b");
    // Hidden before the recorder is added, so awake is held back until the change shows the
    // object.
    if (c.b_hidden_before) b_object.set_active(false);
    auto& b = b_object.add_component<Recorder>(log);
    // Switched off after awake and enable but before the first tick, so start is still owed.
    if (c.b_disabled_before) b.set_enabled(false);
    world.tick();
    if (c.a_off_after_first_frame) a.set_enabled(false);
    // Leaves only the two frames that follow, so the first frame's events are not part of any
    // expected list.
    log.clear();
    (c.b_acts ? b : a).act = [&] { c.change(world, a, b); };
    // The change runs in this frame's update; the next tick shows the settled order.
    world.tick();
    world.tick();
    EXPECT_EQ(log, c.expected);
  }
}

// Has only a late update, and records it.
class LateOnly : public Component {
  DEALERSHIP_COMPONENT(LateOnly)
 public:
  int lates = 0;

 protected:
  void late_update() override { ++lates; }
};

// Overrides nothing itself: every call comes from its base.
class DerivedRecorder : public Recorder {
  DEALERSHIP_COMPONENT(DerivedRecorder)
 public:
  using Recorder::Recorder;
};

// The phases of a type are a bit mask known at compile time, so the static asserts fail the build
// rather than the run. DerivedRecorder must get all three bits although it overrides nothing, or
// its inherited hooks would be left out of the walks. The log then shows that the inherited calls
// really arrive.
TEST(Lifecycle, ATypeGetsTheFrameCallsItOrItsBasesOverride) {
  static_assert(PhaseProbe::of<LateOnly>() == kLatePhase);
  static_assert(PhaseProbe::of<DerivedRecorder>() == (kFixedPhase | kUpdatePhase | kLatePhase));
  Events log;
  World world;
  GameObject& o = world.create("o");
  auto& late = o.add_component<LateOnly>();
  o.add_component<DerivedRecorder>(log);
  world.tick();
  world.tick();
  EXPECT_EQ(late.lates, 2);
  EXPECT_EQ(log, (Events{"o:awake", "o:enable", "o:start", "o:fixed", "o:update", "o:late",
                         "o:fixed", "o:update", "o:late"}));
}

// Counts the contacts it is told of; the first one told may switch another off.
class ContactCounter : public Component {
  DEALERSHIP_COMPONENT(ContactCounter)
 public:
  int enters = 0;
  // Not owned; null means that this counter switches nothing off.
  Component* switch_off = nullptr;

 protected:
  void on_trigger_enter(GameObject&) override {
    ++enters;
    // This changes the set of listeners while the contact is still being handed out, which the
    // delivery has to cope with.
    if (switch_off) switch_off->set_enabled(false);
  }
};

// Inherits the enter count and adds a stay hook, which the plain counters lack.
class StayCounter : public ContactCounter {
  DEALERSHIP_COMPONENT(StayCounter)
 public:
  int stays = 0;

 protected:
  void on_trigger_stay(GameObject&) override { ++stays; }
};

// Contacts are sent by calling Lifecycle directly, with no tick, so they reach components that
// have not started yet. There are 21 components: counter 5 is off beforehand, and counter 0
// switches off counter 19 during the delivery, before its turn. Those two stay at zero and the
// other 19 hear one enter each. Hiding the object then stops the stays at 2.
TEST(Lifecycle, ContactsReachTheActiveComponentsThatListen) {
  World world;
  GameObject& self = world.create("self");
  GameObject& other = world.create("other");
  // More components than the snapshot keeps on the stack.
  std::vector<ContactCounter*> counters;
  // The pointers are kept while more components are added, so their addresses must stay put as the
  // object's list grows.
  for (int i = 0; i < 20; ++i) counters.push_back(&self.add_component<ContactCounter>());
  auto& stay = self.add_component<StayCounter>();
  counters[0]->switch_off = counters[19];
  counters[5]->set_enabled(false);

  Lifecycle::trigger_enter(self, other);
  Lifecycle::trigger_stay(self, other);
  Lifecycle::trigger_stay(self, other);
  // The conditional binds more loosely than the or, so this expects 0 for 5 and 19 and 1 for the
  // rest.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(counters[i]->enters, i == 5 || i == 19 ? 0 : 1) << i;
  EXPECT_EQ(stay.enters, 1);
  EXPECT_EQ(stay.stays, 2);
  self.set_active(false);
  Lifecycle::trigger_stay(self, other);
  EXPECT_EQ(stay.stays, 2);
}

}  // namespace
}  // namespace dealership

namespace dealership {
namespace {

// Counts its updates and rests after each until its object moves.
class Rester : public Component {
  DEALERSHIP_COMPONENT(Rester)
 public:
  int updates = 0;

 protected:
  void update() override {
    ++updates;
    // Asked for again in each update, so one wake gives one update and not a lasting return to the
    // walk.
    rest_until_moved();
  }
};

// Two ticks give a single update, after which the component rests. A wake adds exactly one more
// over the next two ticks, because that update ends by resting again: the count goes from 1 to 2,
// not 3. A change of the parent's pose, a change of parent and being switched back on all count as
// wakes.
TEST(Lifecycle, AComponentRestingUntilMovedWakesWhenItsObjectMoves) {
  struct Case {
    const char* name;
    std::function<void(World&, GameObject& parent, GameObject& self, Rester&)> act;
    int updates;   // in the two frames after the act
  };
  const std::vector<Case> cases = {
      {"nothing moves: it stays off the walk", [](World&, GameObject&, GameObject&, Rester&) {}, 0},
      {"its object is placed", [](World&, GameObject&, GameObject& s, Rester&) { s.set_position({1, 0, 0}); }, 1},
      {"its parent turns", [](World&, GameObject& p, GameObject&, Rester&) { p.set_local_rotation(glm::angleAxis(1.0f, Vec3{0, 1, 0})); }, 1},
      {"it leaves its parent", [](World&, GameObject&, GameObject& s, Rester&) { s.set_parent({}); }, 1},
      {"switched off and on", [](World&, GameObject&, GameObject&, Rester& r) { r.set_enabled(false), r.set_enabled(true); }, 1},
      {"its object hidden and shown", [](World&, GameObject&, GameObject& s, Rester&) { s.set_active(false), s.set_active(true); }, 1},
      {"switched off, its object moves, switched on later", [](World& w, GameObject&, GameObject& s, Rester& r) {
         r.set_enabled(false);
         w.tick();
         // The move lands while the component is off. Together with the switching on it must give
         // one update, not one for each.
         s.set_position({2, 0, 0});
         r.set_enabled(true);
       }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    GameObject& parent = world.create("parent");
    GameObject& self = world.create("self", parent.id());
    auto& rester = self.add_component<Rester>();
    world.tick();
    world.tick();
    ASSERT_EQ(rester.updates, 1) << "still after its first update: it rests";
    c.act(world, parent, self, rester);
    world.tick();
    world.tick();
    EXPECT_EQ(rester.updates - 1, c.updates);
  }
}

// A resting component waits to hear of its object's moves, so removing it must end that too. The
// tick after the removal frees it, and the move then has nobody left to wake.
TEST(Lifecycle, ARemovedRestingComponentIsNotWokenWhenItsObjectMoves) {
  World world;
  GameObject& self = world.create("self");
  auto& rester = self.add_component<Rester>();
  world.tick();
  self.remove_component(rester);
  world.tick();
  self.set_position({1, 0, 0});   // would reach the freed component (the sanitizer build tells)
  world.tick();
  EXPECT_TRUE(self.components().empty());
}

}  // namespace
}  // namespace dealership
