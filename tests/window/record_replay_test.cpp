// A window session recorded through the window's input adapters (keys, view heading,
// clicks on the panels), fed by hand with no display, replays headless to the same
// store and the same positions.
#include <gtest/gtest.h>

#include "imgui_frame_context.h"

#include <SDL_scancode.h>
#include <imgui.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "app/window/input_bindings.h"
#include "app/window/ui_layout.h"
#include "app/window/ui_panels.h"
#include "platform/automation/automation.h"
#include "platform/automation/object_lookup.h"
#include "platform/automation/recording.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "platform/store/save_store.h"
#include "platform/ui/widgets.h"
#include "scenes/game_scenes.h"

namespace dealership {
namespace {

using testing::kWindow;
constexpr Vec2 kNowhere{-100, -100};
constexpr std::uint64_t kSeed = 7;
constexpr const char* kClock = "2026-03-02T10:00:00";

WorldConfig config(std::uint64_t seed, std::optional<std::string> clock) {
  WorldConfig c;
  c.seed = seed;
  c.clock_start = std::move(clock);
  c.clock_follows_frames = true;   // as while recording, and as headless
  c.echo_log = false;
  return c;
}

// The window pixel at the middle of the widget PATH names (rects from its canvas down).
Vec2 centre_of(const World& world, const std::string& path, float across = 0.5f) {
  GameObject* object = automation::find_object(world, path).object;
  EXPECT_NE(object, nullptr) << path;
  std::vector<const RectTransform*> chain;
  const GameObject* at = object;
  for (; at && !at->get_component<Canvas>(); at = at->parent_object()) chain.push_back(at->get_component<RectTransform>());
  const UiScale scale = canvas_scale(*at->get_component<Canvas>(), kWindow);
  UiRect rect = scale.canvas;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) rect = child_rect(rect, **it, scale);
  return {rect.x + rect.width * across, rect.y + rect.height * 0.5f};
}

// One window frame as WindowSession::step runs it: the panels record clicks, the key
// adapter its changes, then the game steps.
struct WindowPlayer {
  World& world;
  UiPanels panels;
  InputMapper keys;
  testing::ImGuiFrameContext imgui{kWindow};

  void frame(Vec2 mouse = kNowhere, bool down = false) {
    imgui.frame(mouse, down, [&] { panels.draw(world, kWindow, nullptr); });
    keys.apply(world);
    world.tick();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void click(const std::string& path, float across = 0.5f) {
    const Vec2 at = centre_of(world, path, across);
    frame(at, false);
    frame(at, true);
    frame(at, false);
  }
};

std::map<std::string, std::string> store_of(const World& world) {
  std::map<std::string, std::string> values;
  const SaveStore& store = const_cast<World&>(world).store();
  for (const std::string& key : store.keys()) {
    values[key] = std::to_string(static_cast<int>(store.type_of(key))) + ":" + store.get_string(key) + ":" +
                  std::to_string(store.get_int(key)) + ":" + std::to_string(store.get_float(key));
  }
  return values;
}

// Every body's position, by its path: the character and the cars.
std::map<std::string, Vec3> bodies_of(const World& world) {
  std::map<std::string, Vec3> at;
  for (RigidBody* body : world.find_components<RigidBody>()) {
    at[automation::path_of(world, body->object())] = body->object().position();
  }
  return at;
}

TEST(RecordReplay, ARecordedWindowSessionReplaysToTheSameStoreAndPositions) {
  World played(config(kSeed, kClock));
  ASSERT_TRUE(register_game_scenes(played, DEALERSHIP_SOURCE_ASSETS).ok);
  played.store().set_int("Coins", 4321);   // progress from before: the start carries it
  played.store().set_int("FirsttimeDoorOpen", 1);   // named: a first start's naming covers the screen
  std::ostringstream script;
  Recording recording(played, script, RecordingStart{"Town", kSeed, kClock, {"recorded by a test"}});
  played.load_scene_now("Town");
  const std::map<std::string, Vec3> start = bodies_of(played);

  WindowPlayer player{played};
  player.frames(2);
  // Walk with the view turned, run a while, side-step.
  player.keys.heading(played, 30.0f);
  player.keys.key(SDL_SCANCODE_W, true, false);
  player.frames(40);
  player.keys.key(SDL_SCANCODE_LSHIFT, true, false);
  player.frames(20);
  player.keys.key(SDL_SCANCODE_LSHIFT, false, false);
  player.keys.key(SDL_SCANCODE_W, false, false);
  player.keys.key(SDL_SCANCODE_D, true, false);
  player.frames(15);
  player.keys.key(SDL_SCANCODE_D, false, false);
  // The pause menu: the volume slider dragged to a third, low quality, resume.
  player.click("Town/Canvas/HUD/PauseBtn");
  player.click("Town/Canvas/PausePanel/SettingsPanel/SoundTab");
  player.click("Town/Canvas/PausePanel/SettingsPanel/SoundPage/volumeSlider", 0.3f);
  player.click("Town/Canvas/PausePanel/SettingsPanel/GraphicsTab");
  player.click("Town/Canvas/PausePanel/SettingsPanel/GraphicsPage/LowBtn");
  player.click("Town/Canvas/PausePanel/ResumeBtn");
  player.keys.key(SDL_SCANCODE_W, true, false);
  player.frames(30);
  recording.finish();
  played.send_quit();   // the window closing, as the replay's end sends it

  const auto moved = bodies_of(played);
  ASSERT_FALSE(moved.empty());
  EXPECT_NE(moved, start) << "the walk moved the character";
  EXPECT_EQ(played.store().type_of("MasterVolume"), StoreType::Float) << script.str();
  EXPECT_EQ(played.store().get_int("SetQuality", -1), 0) << script.str();

  // Another seed and clock, and a save with other progress: the recording sets its own.
  World replayed(config(99, std::nullopt));
  const SceneSetup setup = register_game_scenes(replayed, DEALERSHIP_SOURCE_ASSETS);
  replayed.store().set_int("Coins", 1);
  replayed.load_scene_now(setup.first_scene);
  HeadlessFrameDriver driver(replayed);
  Automation automation(replayed, driver);
  std::istringstream in(script.str());
  std::ostringstream out;
  EXPECT_EQ(automation.run_script_stream(in, out), 0) << out.str();

  EXPECT_EQ(replayed.time().frame_count, played.time().frame_count);
  const auto replayed_store = store_of(replayed), played_store = store_of(played);
  for (const auto& [key, value] : played_store) {
    const auto it = replayed_store.find(key);
    EXPECT_EQ(it == replayed_store.end() ? "missing" : it->second, value) << key;
  }
  EXPECT_EQ(replayed_store.size(), played_store.size());
  EXPECT_EQ(bodies_of(replayed), moved) << script.str();
}

TEST(RecordReplay, EventsPrintAsTheLinesThatQueueThemAgain) {
  const ObjectId id{1, 1};
  InputEvent held = hold_event(id, "Canvas/Steer Left", true);
  struct Case {
    InputEvent event;
    const char* line;
  } cases[] = {
      {press_event(id, "Canvas/Row[1]/Buy"), "press Canvas/Row[1]/Buy"},
      {held, "hold \"Canvas/Steer Left\" down"},
      {slide_event(id, "Offer", 0.1f), "slide Offer 0.1"},
      {type_event(id, "Name", "two\nlines \\ here"), "type Name two\\nlines \\\\ here"},
      {type_event(id, "Name", " padded \"quoted\" "), "type Name \" padded \\\"quoted\\\" \""},
      {type_event(id, "Name", ""), "type Name \"\""},
      {edit_event(id, "Name", "Harb our"), "edit Name Harb our"},
      {toggle_event(id, "Rain", false), "toggle Rain off"},
      {named_event("throttle", true), "input throttle down"},
      {axis_event("look-x", -3.25f), "axis look-x -3.25"},
      {heading_event(123.456f), "heading 123.456"},
      {notice_event(Notice::Blur), "focus off"},
  };
  for (const Case& c : cases) EXPECT_EQ(protocol_line(c.event), c.line);
}

}  // namespace
}  // namespace dealership
