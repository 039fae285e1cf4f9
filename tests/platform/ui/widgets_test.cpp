/*
 * Presses, slides and types into widgets from code and checks what reaches a game component
 * through named operations. The fixture builds a world with a canvas and a Shop; a test puts a
 * widget under the canvas, binds its event to a Shop operation by object id, component name and
 * operation name, then reads the Shop's members to see whether the call arrived. Other tests go
 * straight to the published type information, where fields, references and operations are looked
 * up by name and values travel as text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/world.h"
#include "platform/services/log.h"
#include "platform/ui/widgets.h"

namespace dealership {
namespace {

// The receiving end of the bindings. `offered` starts at -1, outside the slider test's range of 0
// to 100, so a value left at -1 proves that no call came.
class Shop : public Component {
  DEALERSHIP_COMPONENT(Shop)
 public:
  int bought = 0;
  float offered = -1;
  std::string named;
  void BuyCar() { ++bought; }
  void NegotiateSliderSet(float value) { offered = value; }
  void NameOffice(std::string name) { named = std::move(name); }
  static void describe(Describe<Shop>& d) {
    d.op(MEMBER(BuyCar))
        .op(MEMBER(NegotiateSliderSet))
        .op(MEMBER(NameOffice))
        .field(MEMBER(bought));
  }
};

// Members are built in the order they are declared, so `world` must stay first: `canvas` and
// `shop` are references to objects it creates. `bind` leaves the argument list empty, so an
// operation with a parameter gets the widget's own value.
struct WidgetTest : ::testing::Test {
  World world;
  GameObject& canvas = world.create("Canvas");
  Shop& shop = world.create("GameManager").add_component<Shop>();
  OpBinding bind(std::string op) { return OpBinding{shop.object_id(), "Shop", std::move(op), {}}; }
};

TEST_F(WidgetTest, ButtonPressRunsBindingsOnlyWhenAPlayerCouldPress) {
  auto& button = make_ui_object(world, "BuyBtn", canvas.id(), 0, 0, 100, 30).add_component<Button>();
  button.on_click.add_binding(bind("BuyCar"));
  int code_listener = 0;
  button.on_click.add_listener([&] { ++code_listener; });
  EXPECT_TRUE(button.press());
  button.interactable = false;
  EXPECT_FALSE(button.press());
  button.interactable = true;
  canvas.set_active(false);
  EXPECT_FALSE(button.press());
  canvas.set_active(true);
  // Only the code listener goes. The press below lifts `bought` from 1 to 2 while `code_listener`
  // stays at 1, and the two refused presses before it count in neither.
  button.on_click.remove_listeners();
  EXPECT_TRUE(button.press());
  EXPECT_EQ(shop.bought, 2) << "bindings survive remove_listeners";
  EXPECT_EQ(code_listener, 1);
}

TEST_F(WidgetTest, SliderClampsRoundsAndPassesItsValue) {
  auto& slider = make_ui_object(world, "negotiate", canvas.id(), 0, 0, 200, 20).add_component<Slider>();
  slider.min_value = 0;
  slider.max_value = 100;
  slider.whole_numbers = true;
  slider.on_value_changed.add_binding(bind("NegotiateSliderSet"));
  struct Case { float in; float out; };
  // The results 50, 100, 0 and 85 each differ from the one before, so `offered` can match only if
  // that very set made the call. 84.5 tells rounding halves up from rounding to even, which would
  // give 84.
  for (Case c : {Case{50.4f, 50}, Case{150, 100}, Case{-3, 0}, Case{84.5f, 85}}) {
    slider.set_value(c.in);
    EXPECT_EQ(slider.value(), c.out) << c.in;
    EXPECT_EQ(shop.offered, c.out);
  }
  shop.offered = -1;
  slider.set_value(85);
  EXPECT_EQ(shop.offered, -1) << "no change, no notice";
  // 10 differs from the current 85, so it is the silent setter that withholds the notice here and
  // not an unchanged value.
  slider.set_value_silently(10);
  EXPECT_EQ(shop.offered, -1);
}

TEST_F(WidgetTest, InputFieldCutsAtTheLimitInCodePoints) {
  auto& field = make_ui_object(world, "officeName", canvas.id(), 0, 0, 200, 30).add_component<InputField>();
  field.character_limit = 4;
  field.on_end_edit.add_binding(bind("NameOffice"));
  EXPECT_TRUE(field.type("Autohaus"));
  EXPECT_EQ(field.text(), "Auto");
  EXPECT_EQ(shop.named, "Auto");
  // In UTF-8 the é takes two bytes, so the four code points kept are five bytes long; a limit
  // counted in bytes would cut the letter in half.
  field.type("Café’s");
  EXPECT_EQ(field.text(), "Café");
}

TEST_F(WidgetTest, EditingChangesTheTextWithoutEndingTheEdit) {
  auto& field = make_ui_object(world, "officeName", canvas.id(), 0, 0, 200, 30).add_component<InputField>();
  std::vector<std::string> changes;
  field.on_value_changed.add_listener([&](const std::string& t) { changes.push_back(t); });
  field.on_end_edit.add_binding(bind("NameOffice"));
  EXPECT_TRUE(field.edit("A"));
  EXPECT_TRUE(field.edit("Au"));
  EXPECT_EQ(changes, (std::vector<std::string>{"A", "Au"}));
  EXPECT_EQ(shop.named, "") << "still in the field: no end of editing";
  field.interactable = false;
  EXPECT_FALSE(field.edit("Aut"));
  EXPECT_EQ(field.text(), "Au");
}

// Three bindings fail in three ways: an unknown operation, a component the object lacks, and text
// that is no float. Each leaves its own log line, so one failure does not stop the next binding,
// and the press still counts.
TEST_F(WidgetTest, BrokenBindingsAreLoggedNotFatal) {
  auto& button = make_ui_object(world, "b", canvas.id(), 0, 0, 1, 1).add_component<Button>();
  button.on_click.add_binding(bind("NoSuchOp"));
  button.on_click.add_binding(OpBinding{shop.object_id(), "Missing", "BuyCar", {}});
  button.on_click.add_binding(OpBinding{shop.object_id(), "Shop", "NegotiateSliderSet", {"abc"}});
  EXPECT_TRUE(button.press());
  EXPECT_TRUE(world.log().contains("Shop has no operation NoSuchOp"));
  EXPECT_TRUE(world.log().contains("GameManager has no Missing"));
  EXPECT_TRUE(world.log().contains("argument 1 'abc' is not valid"));
  // The binding holds an object id rather than a pointer, so the later press finds nothing under
  // it and logs that. `shop` must not be used from here on.
  world.destroy(shop.object_id());
  world.tick();
  EXPECT_TRUE(button.press());
  EXPECT_TRUE(world.log().contains("its object is gone"));
}

TEST_F(WidgetTest, TypeInfoReadsAndSetsFieldsByName) {
  const TypeInfo& info = shop.type();
  EXPECT_EQ(info.name, "Shop");
  ASSERT_NE(info.find_field("bought"), nullptr);
  EXPECT_EQ(info.find_field("bought")->set(shop, "7"), "");
  EXPECT_EQ(info.find_field("bought")->get(shop), "7");
  // `set` answers with an error text, empty on success. The whole text has to be a number, so the
  // leading 7 does not save "7x".
  EXPECT_NE(info.find_field("bought")->set(shop, "7x"), "");
  EXPECT_EQ(info.find_op("NameOffice")->call(shop, {"a", "b"}), "NameOffice takes 1 argument(s), got 2");
}

TEST_F(WidgetTest, ALabelPublishesItsColourAsFourNumbers) {
  Text& label = make_label(world, "Label", canvas.id(), 0, 0, 100, "x");
  // The negative zero must come out as "0", without its sign.
  label.color = {1.0f, 0.5f, -0.0f, 0.25f};
  EXPECT_EQ(label.type().find_field("color")->get(label), "1 0.5 0 0.25");
}

}  // namespace
}  // namespace dealership

namespace dealership {
namespace {

// A flow's state and operations kept in a base class of the controller.
struct OfficeFlow {
  int rent = 0;
  ObjectId officeSign;
  void PayRent(int coins) { rent += coins; }
};

// In C++ `&Office::rent` has the type `int OfficeFlow::*`, so publishing has to accept members of
// a base that is itself no Component.
class Office : public Component, public OfficeFlow {
  DEALERSHIP_COMPONENT(Office)
 public:
  static void describe(Describe<Office>& d) {
    d.field(MEMBER(rent)).ref(MEMBER(officeSign)).op(MEMBER(PayRent));
  }
};

TEST(TypeInfoMixins, BaseClassMembersArePublishedOnTheController) {
  World world;
  auto& office = world.create("office").add_component<Office>();
  office.officeSign = world.create("sign").id();
  const TypeInfo& info = office.type();
  EXPECT_EQ(info.find_op("PayRent")->call(office, {"250"}), "");
  EXPECT_EQ(info.find_field("rent")->get(office), "250");
  EXPECT_EQ(info.find_ref("officeSign")->get(office).at(0), office.officeSign);
}

}  // namespace
}  // namespace dealership

namespace dealership {
namespace {

TEST_F(WidgetTest, HeldButtonsReportDownAndAlwaysLetGo) {
  auto& left = make_ui_object(world, "LeftTurn", canvas.id(), 0, 0, 60, 60).add_component<Button>();
  int downs = 0, ups = 0;
  left.on_down.add_listener([&] { ++downs; });
  left.on_up.add_listener([&] { ++ups; });
  EXPECT_FALSE(left.hold(false)) << "no up without a down";
  EXPECT_TRUE(left.hold(true));
  EXPECT_FALSE(left.hold(true)) << "already held";
  EXPECT_TRUE(left.held());
  canvas.set_active(false);   // hidden while held: the finger is off it
  EXPECT_FALSE(left.held());
  EXPECT_FALSE(left.hold(true)) << "a hidden button cannot be pressed";
  // Three calls to `hold(true)` gave one down, and the up came from hiding the canvas, since no
  // `hold(false)` followed the down.
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
}

}  // namespace
}  // namespace dealership

namespace dealership {
namespace {

TEST_F(WidgetTest, AShortcutInputClicksOneShownButtonPerPress) {
  auto& talk = make_ui_object(world, "talk", canvas.id(), 0, 0, 60, 30).add_component<Button>();
  auto& drive = make_ui_object(world, "drive", canvas.id(), 0, 40, 60, 30).add_component<Button>();
  talk.shortcut = drive.shortcut = "interact";
  talk.on_click.add_binding(bind("BuyCar"));
  drive.on_click.add_binding(bind("BuyCar"));
  talk.object().set_active(false);
  world.tick();
  world.set_input("interact", true);
  world.tick();
  world.tick();
  EXPECT_EQ(shop.bought, 1) << "one press, one click, only on the shown button";
  world.set_input("interact", false);
  // This tick lets the world see the input released; the next `set_input` then counts as a new
  // press and not as the old one still held.
  world.tick();
  talk.object().set_active(true);
  world.set_input("interact", true);
  world.tick();
  EXPECT_EQ(shop.bought, 2) << "two shown buttons still take one press once";
}

}  // namespace
}  // namespace dealership
