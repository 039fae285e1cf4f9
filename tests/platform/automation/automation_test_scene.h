// A small interface scene for the protocol tests: a canvas with a shop panel (a bound
// button, a locked and a hidden button, a slider, a toggle, an input field, a label,
// a bar), two rows of the same name, a car, and the controller that holds them.
#pragma once

#include <sstream>
#include <string>

#include "platform/automation/automation.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "platform/services/analytics.h"
#include "platform/services/log.h"
#include "platform/services/random.h"
#include "platform/store/save_store.h"
#include "platform/ui/widgets.h"

namespace dealership::automation_test {

// Holds the state the scene's widgets change through bindings, beside fields that mirror the frame
// count, input, time and pause, so a test can read back what an operation or a frame did.
class ShopController : public Component {
  DEALERSHIP_COMPONENT(ShopController)
 public:
  int presses = 0;
  float offered = 0;
  int rolled = -1;
  int frames_seen = 0;
  bool paused = false;
  bool throttle = false;
  double last_delta = 0;
  std::vector<int> prices{10, 20, 30};
  ObjectId label;
  std::vector<ObjectId> rows;

  // The count goes up before the text is written, so the first press gives "Coins: 1". The label
  // is looked up by id on each press; without a Text there, the press is still counted and logged.
  void Press() {
    ++presses;
    world().analytics().LogEvent("pressed");
    world().log().info("pressed " + std::to_string(presses));
    if (auto* text = world().component<Text>(label)) text->text = "Coins: " + std::to_string(presses);
  }
  void Offer(float value) { offered = value; }
  void Add(int n) { presses += n; }
  // The draw comes from the world's own random source, which test_config seeds. The initial -1
  // lies below the range drawn here, so it still means that no roll has happened.
  void Roll() { rolled = world().random().range(0, 1000); }
  void Quit() { world().request_quit(); }

  // The scene binds its widgets to "Press" and "Offer" by string, so renaming either method here
  // means changing build_shop_scene too. double_presses has no storage: it is worked out from
  // presses when read, so 3 presses read as 6. The two members that hold object ids go through ref
  // instead of field.
  static void describe(Describe<ShopController>& d) {
    d.field(MEMBER(presses))
        .field(MEMBER(offered))
        .field(MEMBER(rolled))
        .field(MEMBER(frames_seen))
        .field(MEMBER(paused))
        .field(MEMBER(throttle))
        .field(MEMBER(last_delta))
        .field(MEMBER(prices))
        .computed("double_presses", [](const ShopController& c) { return c.presses * 2; })
        .ref(MEMBER(label))
        .ref(MEMBER(rows))
        .op(MEMBER(Press))
        .op(MEMBER(Offer))
        .op(MEMBER(Add))
        .op(MEMBER(Roll))
        .op(MEMBER(Quit));
  }

 protected:
  // throttle is overwritten on each update from the input state, so a value set from outside lasts
  // only until the next one.
  void update() override {
    ++frames_seen;
    throttle = world().input().is_down("throttle");
    last_delta = world().time().unscaled_delta;
  }
  void on_application_pause(bool p) override { paused = p; }
  // The mark goes to the store rather than a member, so a test can find it there without reading
  // this component.
  void on_application_quit() override { world().store().set_int("quitSeen", 1); }
};

// The controller is made before the widgets because their bindings carry its object id.
inline void build_shop_scene(World& world) {
  GameObject& canvas = world.create("Canvas");
  canvas.add_component<Canvas>();
  GameObject& shop = make_ui_object(world, "Shop", canvas.id(), 0, 0, 400, 300);
  auto& controller = world.create("Manager").add_component<ShopController>();
  // Builds a binding to one named operation of the controller, with an empty last member. It
  // captures by reference, which holds because it is called only inside this function.
  auto bind = [&](std::string op) { return OpBinding{controller.object_id(), "ShopController", std::move(op), {}}; };

  make_ui_object(world, "Buy", shop.id(), 0, 0, 100, 30).add_component<Button>().on_click.add_binding(bind("Press"));
  make_ui_object(world, "Locked", shop.id(), 0, 40, 100, 30).add_component<Button>().interactable = false;
  GameObject& hidden = make_ui_object(world, "Hidden", shop.id(), 0, 80, 100, 30);
  hidden.add_component<Button>();
  hidden.set_active(false);
  auto& slider = make_ui_object(world, "Price", shop.id(), 0, 120, 200, 20).add_component<Slider>();
  slider.max_value = 100;
  slider.whole_numbers = true;
  slider.on_value_changed.add_binding(bind("Offer"));
  make_ui_object(world, "Sound", shop.id(), 0, 150, 30, 30).add_component<Toggle>();
  make_ui_object(world, "Name", shop.id(), 0, 190, 200, 30).add_component<InputField>().character_limit = 8;
  GameObject& label = make_ui_object(world, "Label", shop.id(), 0, 230, 200, 30);
  label.add_component<Text>().text = "Coins: 0";
  // The label's id exists only once the object is made, so the controller gets it here; Press
  // needs it to find the text.
  controller.label = label.id();
  auto& bar = make_ui_object(world, "Bar", shop.id(), 0, 260, 200, 10).add_component<Image>();
  bar.filled = true;
  bar.fill_amount = 0.25f;

  GameObject& rows = make_ui_object(world, "Rows", canvas.id(), 0, 320, 400, 100);
  // Both rows and both captions share their names, so a name alone can't tell them apart. The
  // controller keeps the ids in creation order: rows[0] holds "first" and rows[1] holds "second".
  for (const char* caption : {"first", "second"}) {
    GameObject& row = make_ui_object(world, "Row", rows.id(), 0, 0, 400, 30);
    row.add_component<Button>();
    make_ui_object(world, "Caption", row.id(), 0, 0, 400, 30).add_component<Text>().text = caption;
    controller.rows.push_back(row.id());
  }

  GameObject& car = world.create("Car");
  car.add_component<RigidBody>();
  car.set_position(Vec3{1, 2, 3});
  car.set_euler_angles(Vec3{0, 90, 0});
}

inline WorldConfig test_config(std::uint64_t seed = 7) {
  WorldConfig config;
  config.seed = seed;
  config.clock_start = "2026-03-01T09:00:00";
  config.clock_follows_frames = true;
  config.echo_log = false;
  return config;
}

// A world on the shop scene ("Shop"; "Empty" is a second scene) and an interpreter on it.
struct ProtocolRig {
  explicit ProtocolRig(AutomationOptions options = {}, std::uint64_t seed = 7)
      : world(test_config(seed)), driver(world), automation(world, driver, options) {
    // Both names must be registered before the load, which picks the scene by its name.
    world.register_scene("Shop", build_shop_scene);
    world.register_scene("Empty", [](World& w) { w.create("Nothing"); });
    world.load_scene_now("Shop");
  }
  // The output of one line.
  std::string run(std::string_view line) {
    // Each call writes to a fresh stream, so the result holds nothing from earlier lines, while
    // the world keeps its state between calls.
    std::ostringstream out;
    automation.run_line(line, out);
    return out.str();
  }
  // Members are built in the order declared, and the driver and the interpreter are both
  // constructed from this world, so it has to stay first; it is then also destroyed last.
  World world;
  HeadlessFrameDriver driver;
  Automation automation;
};

}  // namespace dealership::automation_test
