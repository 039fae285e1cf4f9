/*
 * Builds the tow truck, its two paths and the tow's panels, and stores their ids on the TwoCar
 * controller and the TowFlow that use them. build_tow runs in a fixed order: the price goes onto
 * the flow before the panels, which print it, and the controller is created before the truck and
 * panels, which fill its fields. Panel operations go to GameManager, except the customization
 * screen's Back button, which goes to TwoCar.
 */
#include "scenes/tow_setup.h"

#include <string>

#include "core/game_manager.h"
#include "garage/driving_flow.h"
#include "garage/tow_flow.h"
#include "garage/two_car.h"
#include "platform/anim/animator.h"
#include "platform/packages/spline/spline_path.h"
#include "platform/scene/world.h"
#include "platform/text_format.h"
#include "platform/ui/widgets.h"
#include "scenes/driving_data.h"
#include "scenes/ui_builder.h"

namespace dealership {
namespace {

constexpr Vec3 kPlatformAt{0.0f, 0.6f, -3.0f};   // metres, on the chassis, over the rear bed
constexpr float kWheelX = 1.1f, kWheelY = 0.5f, kWheelZ = 2.4f;

// The tow's panels: one size, in the middle of the screen.
GameObject& tow_panel(UiBuilder& ui, ObjectId canvas, const std::string& name, float height) {
  return ui.panel(name, canvas, 340, 200, 600, height, false);
}

// The one line of text a tow panel carries.
void tow_text(UiBuilder& ui, const std::string& name, ObjectId panel, std::string text) {
  ui.label(name, panel, 20, 20, 560, std::move(text));
}

// The parent is set first and the world position after it, so the object lands at `position`
// wherever the parent stands and then moves along with it.
GameObject& at_world(World& w, const std::string& name, ObjectId parent, Vec3 position) {
  GameObject& o = w.create(name, parent);
  o.set_position(position);
  return o;
}

void build_truck(World& w, ObjectId root, TwoCar& two, const TowDef& def) {
  // The truck gets its pose before anything is hung on it. The path ends are later placed in world
  // space under the chassis, so moving the truck after that would carry them away from their
  // defined points.
  GameObject& truck = w.create("TowTruck", root);
  truck.set_position(def.truck.position);
  truck.set_euler_angles({0.0f, def.truck.yaw, 0.0f});
  GameObject& chassis = w.create("Chassis", truck.id());
  GameObject& platform = w.create("hydrolick", chassis.id());
  platform.set_local_position(kPlatformAt);
  Animator& ramp = platform.add_component<Animator>();
  ramp.default_state = "RampIdle";
  for (int i = 0; i < 4; ++i) {
    GameObject& wheel = w.create("TruckWheel" + std::to_string(i), chassis.id());
    // Odd wheels go to +X and the first two to +Z: wheel 0 is at (-1.1, 0.5, 2.4) and wheel 3 at
    // (1.1, 0.5, -2.4). The order in `truckWheel` follows these numbers.
    wheel.set_local_position({i % 2 ? kWheelX : -kWheelX, kWheelY, i < 2 ? kWheelZ : -kWheelZ});
    two.truckWheel.push_back(wheel.id());
  }
  // Each path's last point sits on the chassis, so the path's end rides with the truck.
  struct Path {
    // `points` is a reference into the TowDef, so nothing is copied; `path` and `last` name the
    // TwoCar fields that receive the two ids.
    const char* name;
    const std::vector<Vec3>& points;
    ObjectId TwoCar::*path;
    ObjectId TwoCar::*last;
  };
  for (const Path& p : {Path{"splin", def.splin, &TwoCar::splin, &TwoCar::wayPoint},
                        Path{"splin1", def.splin1, &TwoCar::splin1, &TwoCar::wayPoint1}}) {
    GameObject& path = w.create(p.name, root);
    SplinePath& spline = path.add_component<SplinePath>();
    // Stops one short of the end, since the last point is made separately below. With four points,
    // splinPoint0 to splinPoint2 hang under the path object and the fourth becomes wayPoint.
    // Writing `i + 1 <` also avoids the unsigned wrap that `size() - 1` would give for an empty
    // list.
    for (std::size_t i = 0; i + 1 < p.points.size(); ++i) {
      spline.points.push_back(at_world(w, std::string(p.name) + "Point" + std::to_string(i), path.id(), p.points[i]).id());
    }
    const std::string last = p.last == &TwoCar::wayPoint ? "wayPoint" : "wayPoint1";
    // Reads the last point without a check, so each path needs at least one. It is pushed after
    // the others to keep the spline's points in travel order.
    GameObject& end = at_world(w, last, chassis.id(), p.points.back());
    spline.points.push_back(end.id());
    two.*p.path = path.id();
    two.*p.last = end.id();
  }
  // One object serves two fields twice over: the truck is also `twoCarObject`, and the platform
  // with the animator is also `truckRamp`.
  two.truck = truck.id();
  two.twoCarObject = truck.id();
  two.chesisParent = chassis.id();
  two.hydrolick = platform.id();
  two.truckRamp = platform.id();
  truck.set_active(false);   // shown during a tow
}

// Without a "Canvas" this returns at once, and none of the panel ids on TwoCar and TowFlow are
// set. With one, both flows are dereferenced unchecked, so GameManager must already have them.
void build_panels(World& w, GameManager& gm, TwoCar& two) {
  GameObject* canvas = w.find_any_by_name("Canvas");
  if (!canvas) return;
  UiBuilder ui{w, gm.object_id(), "GameManager", Vec4{0.25f, 0.3f, 0.4f, 1.0f}};
  const ObjectId at = canvas->id(), two_id = two.object_id();
  TowFlow& tow = *gm.flow<TowFlow>();
  const DrivingFlow& driving = *gm.flow<DrivingFlow>();
  // The fee is turned into text once, here; a later change of `twoPrice` does not reach the labels
  // already built.
  const std::string fee = format_number(tow.twoPrice) + " coins";

  GameObject& choice = tow_panel(ui, at, "buyTruckTwocarPanel", 300);
  tow_text(ui, "buyTruckTwocarText", choice.id(), "Drive it home yourself, or have the tow truck bring it for " + fee + "?");
  Button& drive = ui.button("DriveBtn", choice.id(), 20, 220, "Drive");
  // The second argument is the view to hide and the third the one to show; an empty id means none.
  // This button therefore closes the choice and shows nothing in its place, then calls EnterInCar.
  ui.switch_views(drive, choice.id(), {});
  ui.calls(drive, "EnterInCar");
  ui.calls(ui.button("TwOCarBtn", choice.id(), 220, 220, "Tow truck"), "TwOCar");
  ui.switch_views(ui.button("buyTruckTwocarClose", choice.id(), 420, 220, "Close"), choice.id(), {});
  two.buyTruckTwocarPanel = choice.id();
  // The enter button was made by the driving setup. If it cannot be found, the choice panel is
  // still built but nothing here opens it.
  if (Button* enter = w.component<Button>(driving.carEnterBtn)) ui.switch_views(*enter, {}, choice.id());

  GameObject& direct = tow_panel(ui, at, "directTwocarPanel", 300);
  tow_text(ui, "directTwocarText", direct.id(), "Deliver this car to your garage for " + fee + "?");
  ui.calls(ui.button("TwOCarDirectBtn", direct.id(), 60, 220, "Deliver"), "TwOCarDirect");
  ui.switch_views(ui.button("directTwocarClose", direct.id(), 380, 220, "Close"), direct.id(), {});
  two.directTwocarPanel = direct.id();
  // This panel also belongs to the driving setup and is only extended here. Its Deliver button
  // does not order the tow: it swaps to the direct delivery panel, where the fee is shown and
  // confirmed.
  if (GameObject* auction = w.find(driving.auctioncarMovePanel)) {
    tow_text(ui, "auctioncarMoveText", auction->id(), "You won this car. Drive it home, or have it delivered?");
    ui.calls(ui.button("AuctionDriveBtn", auction->id(), 60, 220, "Drive"), "EnterInCar");
    ui.switch_views(ui.button("AuctionDeliverBtn", auction->id(), 380, 220, "Deliver"), auction->id(), direct.id());
  }

  GameObject& tutorial = tow_panel(ui, at, "afterBUyCarwithTaturial", 300);
  tow_text(ui, "afterBUyCarwithTaturialText", tutorial.id(), "Your car is in the garage. Walk over to look after it.");
  ui.switch_views(ui.button("afterBUyCarwithTaturialClose", tutorial.id(), 220, 220, "OK"), tutorial.id(), {});
  tow.afterBUyCarwithTaturial = tutorial.id();

  // Why a tow did not start; its place among the panels is in town_layers.cpp.
  GameObject& refused = ui.panel("towRefusedAlert", at, 390, 250, 500, 200);
  tow.towRefusedText = ui.label("towRefusedText", refused.id(), 20, 20, 460).object_id();
  ui.closes(ui.button("towRefusedClose", refused.id(), 170, 140, "OK"), refused.id());
  tow.towRefusedAlert = refused.id();

  struct Offer { const char* name; float y; ObjectId TwoCar::*field; };
  for (const Offer& o : {Offer{"customizationBtn", 250, &TwoCar::customizationBtn},
                         Offer{"customizationBtn1", 300, &TwoCar::customizationBtn1}}) {
    Button& b = ui.button(o.name, at, 1100, o.y, "Customize");
    b.object().set_active(false);
    two.*o.field = b.object_id();
  }
  if (GameObject* custom = w.find_any_by_name("CustomizationPanel")) {
    // Bound by hand because `ui.calls` would send the operation to GameManager, the target this
    // builder was given.
    UiBuilder::bind(ui.button("CustomizationBackBtn", custom->id(), 20, 660, "Back"), two_id, "TwoCar", "CustomizationBack");
  }

  // Over the view and the sheets; its place among the panels is in town_layers.cpp.
  GameObject& fade = ui.group("fadeInImage", at, 0, 0, 1280, 720);
  fade.add_component<Image>().color = {0.0f, 0.0f, 0.0f, 1.0f};
  // Starts inactive, since an active opaque black image of this size would cover the whole canvas.
  fade.set_active(false);
  tow.fadeInImage = fade.id();
}

}  // namespace

void build_tow(World& world, ObjectId root, GameManager& gm, const TowDef& def) {
  // Must come before build_panels, which reads the price back from the flow for its texts.
  gm.flow<TowFlow>()->twoPrice = def.twoPrice;
  GameObject& holder = world.create("TwoCar", root);
  TwoCar& two = holder.add_component<TwoCar>();
  two.truckMoveSpeed = def.truckMoveSpeed;
  two.tyreMOveSpeed = def.tyreMOveSpeed;
  two.moveDuration = def.moveDuration;
  GameObject& camera = world.create("dummyCamera", root);
  camera.set_active(false);
  two.dummyCamera = camera.id();
  build_truck(world, root, two, def);
  build_panels(world, gm, two);
}

}  // namespace dealership
