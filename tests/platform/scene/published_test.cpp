// A flow that is a part of a controller is reached under the controller's name: by a
// button's binding, by the protocol's call/get/set and by held-object paths.
#include "platform/scene/published.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/automation/automation.h"
#include "platform/scene/world.h"
#include "platform/ui/widgets.h"

namespace dealership {
namespace {

class Controller : public Component {
  DEALERSHIP_COMPONENT(Controller)
 public:
  int coins = 0;
  int shared = 1;   // also a name of the part's: the controller's own wins
  static void describe(Describe<Controller>& d) { d.field(MEMBER(coins)).field(MEMBER(shared)); }
};

class Flow : public Component {
  DEALERSHIP_COMPONENT(Flow)
 public:
  int offers = 0;
  // Differs from the controller's 1, so a read shows which of the two fields was reached.
  int shared = 2;
  ObjectId panel;
  void Offer(int coins) { offers += coins; }
  static void describe(Describe<Flow>& d) {
    // This line makes the members below reachable under the controller's name; Bystander, on the
    // same object, lacks it.
    d.part_of("Controller")
        .op(MEMBER(Offer))
        .field(MEMBER(offers))
        .field(MEMBER(shared))
        .ref(MEMBER(panel));
  }
};

// Not a part: its members stay its own.
class Bystander : public Component {
  DEALERSHIP_COMPONENT(Bystander)
 public:
  int hidden = 0;
  static void describe(Describe<Bystander>& d) { d.field(MEMBER(hidden)); }
};

// Members are built in this order and destroyed in reverse. The driver and the automation take the
// world, so it has to come first.
struct Rig {
  World world{WorldConfig{.echo_log = false}};
  HeadlessFrameDriver driver{world};
  Automation automation{world, driver, AutomationOptions{.allow_set = true}};
  Controller* controller = nullptr;
  Flow* flow = nullptr;

  Rig() {
    GameObject& o = world.create("Controller");
    controller = &o.add_component<Controller>();
    flow = &o.add_component<Flow>();
    o.add_component<Bystander>();
    flow->panel = world.create("OfferPanel").id();
    // Runs one frame, so the tests begin with components that have started.
    world.tick();
  }
  // Returns all that the line printed, with its newline, which is why the expected texts end in
  // one.
  std::string run(const std::string& line) {
    std::ostringstream out;
    automation.run_line(line, out);
    return out.str();
  }
};

// Each lookup starts from the controller and tells by the owner where the member lives. A name
// held by both goes to the controller. A null owner means not found, also for a field of a
// component on the same object that is not a part.
TEST(Published, APartsMembersAreTheControllersOwnMembersWin) {
  Rig rig;
  EXPECT_EQ(find_published_op(*rig.controller, "Offer").owner, rig.flow);
  EXPECT_EQ(find_published_field(*rig.controller, "shared").owner, rig.controller);
  EXPECT_EQ(find_published_ref(*rig.controller, "panel").owner, rig.flow);
  EXPECT_EQ(find_published_field(*rig.controller, "hidden").owner, nullptr);
  EXPECT_EQ(find_published_field(*rig.controller, "missing").owner, nullptr);
}

TEST(Published, BindingsAndTheProtocolReachAPartUnderTheControllersName) {
  Rig rig;
  GameObject& canvas = rig.world.create("Canvas");
  canvas.add_component<Canvas>();
  Button& offer = make_button(rig.world, "OfferBtn", canvas.id(), 0, 0, "Offer");
  // Arguments are bound as text and converted for the call, so "5" arrives in Offer as the number
  // 5.
  offer.on_click.add_binding(OpBinding{rig.controller->object_id(), "Controller", "Offer", {"5"}});
  ASSERT_TRUE(offer.press());
  EXPECT_EQ(rig.flow->offers, 5);
  // Adds to the same flow the button reached: 5 from the press and 10 from here make the 15 read
  // next.
  EXPECT_EQ(rig.run("call Controller.Offer 10"), "ok\n");
  EXPECT_EQ(rig.run("get Controller.offers"), "15\n");
  EXPECT_EQ(rig.run("set Controller.offers 3"), "ok\n");
  EXPECT_EQ(rig.flow->offers, 3);
  EXPECT_EQ(rig.run("get Controller.shared"), "1\n");
  EXPECT_EQ(rig.run("get Controller.panel"), "OfferPanel\n");
  EXPECT_EQ(rig.run("shown Controller.panel"), "true\n");
  // The 7 counts the lines this rig has run, and this is the seventh. Adding or removing a run
  // call above changes the expected text.
  EXPECT_EQ(rig.run("get Controller.hidden"), "error: line 7: Controller has no field 'hidden'\n");
}

}  // namespace
}  // namespace dealership
