/*
 * Fills a World with a small town and an on-screen interface, and hands back what a caller needs
 * to drive them. Streets come first, then the character, then the canvas, whose buy button reports
 * to a counter component on GameManager. The returned TownScene holds object ids and a pointer
 * into that component, so the pointer is good only while the component lives.
 */
#include "town_scene.h"

#include <string>

#include "platform/scene/world.h"
#include "platform/ui/widgets.h"

namespace dealership {
namespace {

class PressCounter : public Component {
  DEALERSHIP_COMPONENT(PressCounter)
 public:
  int presses = 0;
  void Press() { ++presses; }
  static void describe(Describe<PressCounter>& d) { d.op(MEMBER(Press)); }
};

// Gives an object a name, a transform and a tag, and no component that draws; the scale doubles as
// the size of roads and buildings.
GameObject& place(World& world, std::string name, Vec3 at, Vec3 scale, std::string tag = "Untagged") {
  GameObject& o = world.create(std::move(name));
  o.set_local_position(at);
  o.set_local_scale(scale);
  o.tag = std::move(tag);
  return o;
}

// The position is relative to the parent: BuyBtn at (20, 60) in DealerPanel at (860, 120) lands at
// (880, 180) on the canvas.
GameObject& panel(World& world, std::string name, ObjectId parent, float x, float y, float w, float h,
                  Vec4 color) {
  GameObject& o = make_ui_object(world, std::move(name), parent, x, y, w, h);
  o.add_component<Image>().color = color;
  return o;
}

Text& label(World& world, std::string name, ObjectId parent, float x, float y, float w, float h,
            std::string text, float size = 18) {
  Text& t = make_ui_object(world, std::move(name), parent, x, y, w, h).add_component<Text>();
  t.text = std::move(text);
  t.font_size = size;
  return t;
}

void build_streets(World& world) {
  for (int i = -3; i <= 3; ++i) {
    const float at = static_cast<float>(i) * 40.0f;
    place(world, "Road_NS_" + std::to_string(i), {at, 0, 0}, {8, 0.04f, 300});
    place(world, "Road_EW_" + std::to_string(i), {0, 0, at}, {300, 0.04f, 8});
  }
  // A block of buildings, trees and lamps between the roads.
  for (int bx = -3; bx < 3; ++bx) {
    for (int bz = -3; bz < 3; ++bz) {
      // Adding 20 puts the block midway between two roads: bx = -3 gives x = -100, between those
      // at -120 and -80.
      const float x = static_cast<float>(bx) * 40.0f + 20.0f, z = static_cast<float>(bz) * 40.0f + 20.0f;
      const float h = 6.0f + static_cast<float>((bx * 7 + bz * 3 + 21) % 5) * 3.0f;
      place(world, "Building_" + std::to_string(bx) + "_" + std::to_string(bz), {x, 0, z}, {18, h, 16});
      // Offsets of 12 here and 14 for the lamp fall between the building's sides, 9 and 8 from the
      // middle, and the road's edge at 20 - 4 = 16.
      place(world, "Tree_" + std::to_string(bx) + "_" + std::to_string(bz), {x - 12, 0, z + 12}, {1, 1, 1});
      place(world, "Lamp_" + std::to_string(bx) + "_" + std::to_string(bz), {x + 14, 0, z - 14}, {1, 1, 1});
    }
  }
  for (int i = 0; i < 8; ++i) {
    GameObject& car = place(world, "ParkedCar_" + std::to_string(i), {-12.0f + 3.0f * i, 0, 8}, kVecOne, "Car");
    car.set_euler_angles({0, 90, 0});
  }
}

void build_interface(World& world, TownScene& scene, PressCounter& counter) {
  GameObject& canvas = world.create("Canvas");
  canvas.add_component<Canvas>();
  // Full-size transparent HUD root: it must not take the mouse from the game.
  GameObject& hud = make_ui_object(world, "HUD", canvas.id(), 0, 0, 1280, 720);
  GameObject& money = panel(world, "MoneyPanel", hud.id(), 20, 20, 260, 50, {0.1f, 0.1f, 0.1f, 0.8f});
  label(world, "MoneyText", money.id(), 12, 0, 240, 50, "$ 12,500", 24).color = {0.4f, 1.0f, 0.4f, 1};
  GameObject& fuel = panel(world, "FuelBar", hud.id(), 20, 80, 260, 16, {0.95f, 0.6f, 0.1f, 1});
  fuel.get_component<Image>()->filled = true;
  // A share, not a width: 0.65 of the 260-wide bar is 169.
  fuel.get_component<Image>()->fill_amount = 0.65f;

  GameObject& dealer = panel(world, "DealerPanel", canvas.id(), 860, 120, 390, 470, {0.12f, 0.14f, 0.2f, 0.92f});
  Text& title = label(world, "Title", dealer.id(), 0, 10, 390, 40, "Used car: 2009 Hatchback", 22);
  title.alignment = 1;
  GameObject& buy = panel(world, "BuyBtn", dealer.id(), 20, 60, 170, 44, {0.2f, 0.6f, 0.3f, 1});
  Button& buy_button = buy.add_component<Button>();
  // Capturing the reference parameter binds to the component itself, so the listener stays valid
  // after this function returns, for as long as the component lives.
  buy_button.on_click.add_listener([&counter] { counter.Press(); });
  label(world, "Label", buy.id(), 0, 0, 170, 44, "Buy", 20).alignment = 1;
  GameObject& locked = panel(world, "SellBtn", dealer.id(), 200, 60, 170, 44, {0.6f, 0.25f, 0.2f, 1});
  // No listener is added either, so this button has no path to the press count.
  locked.add_component<Button>().interactable = false;
  label(world, "Label", locked.id(), 0, 0, 170, 44, "Sell", 20).alignment = 1;
  GameObject& offer = make_ui_object(world, "OfferSlider", dealer.id(), 20, 120, 350, 30);
  Slider& slider = offer.add_component<Slider>();
  // Range and step are set before the value, so a setter that clamps sees 1000 to 9000 and not the
  // defaults.
  slider.min_value = 1000;
  slider.max_value = 9000;
  slider.whole_numbers = true;
  slider.set_value_silently(4500);
  GameObject& name = make_ui_object(world, "NameField", dealer.id(), 20, 165, 350, 30);
  name.add_component<InputField>().set_text("My Dealership");
  make_ui_object(world, "AutoSave", dealer.id(), 20, 205, 30, 30).add_component<Toggle>().set_on_silently(true);
  label(world, "AutoSaveLabel", dealer.id(), 60, 205, 300, 30, "Save after each sale");

  GameObject& chat = panel(world, "Chat", dealer.id(), 20, 245, 350, 205, {0.05f, 0.05f, 0.08f, 1});
  GameObject& content = make_ui_object(world, "Content", chat.id(), 0, 0, 350, 205);
  chat.add_component<ScrollView>().content = content.id();
  // The last row starts at 10 + 7 * 50 = 360 and ends at 400, past the 205-high panel, so the chat
  // has something to scroll.
  for (int i = 0; i < 8; ++i) {
    const bool mine = i % 2 == 1;
    // Both sides keep a margin of 10: odd rows end at 110 + 230 = 340 of 350, even ones start at
    // 10.
    GameObject& row = panel(world, "Row" + std::to_string(i), content.id(), mine ? 110 : 10,
                            10 + 50.0f * static_cast<float>(i), 230, 40,
                            mine ? Vec4{0.2f, 0.45f, 0.8f, 1} : Vec4{0.35f, 0.35f, 0.38f, 1});
    label(world, "Text", row.id(), 8, 0, 214, 40, mine ? "How about 4,000?" : "It runs like new.", 16);
  }
  scene.buy_button = buy.id();
  scene.locked_button = locked.id();
  scene.offer_slider = offer.id();
  scene.name_field = name.id();
}

}  // namespace

TownScene build_town_scene(World& world) {
  TownScene scene;
  // Only the name matters: without a weather system a named object picks the preset, as the sky
  // tests show with "Rain".
  world.create("Clear Sky");
  auto& counter = world.create("GameManager").add_component<PressCounter>();
  // Points at the live count, so a caller reads new presses without asking the World again.
  scene.presses = &counter.presses;
  build_streets(world);
  GameObject& character = place(world, "Player", {0, 0, 14}, kVecOne, "Character");
  character.set_euler_angles({0, 200, 0});
  scene.character = character.id();
  build_interface(world, scene, counter);
  return scene;
}

}  // namespace dealership
