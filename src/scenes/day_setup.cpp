/*
 * Creates the UISample object together with the interface and world pieces it works on, and leaves
 * their ids in that component, with two of them in GameManager. build_day adds the component
 * first, because the builders that follow bind buttons to its object and store ids in it. The
 * interface builders share one DayUi, which carries the widget builder, the canvas and the
 * component. The auction label and the hall's marker are made only when GameManager does not hold
 * one yet.
 */
#include "scenes/day_setup.h"

#include "core/game_manager.h"
#include "core/ui_sample.h"
#include "garage/driving_flow.h"
#include "garage/tow_flow.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/render/outline.h"
#include "platform/render/text_3d.h"
#include "platform/scene/world.h"
#include "scenes/town_data.h"
#include "scenes/ui_builder.h"

namespace dealership {
namespace {

constexpr const char* kFirstOfficeSign = "OfficeSign_0";   // the first office's sign piece
constexpr float kBlockerDepth = 0.5f;                     // of the door's depth, behind its face
constexpr Vec3 kAuctionMarkerAbove{0.0f, 12.0f, 0.0f};    // metres over the hall's foot

// Passed by reference through the builders while build_day runs; `day` refers to the component
// itself, so an id stored through it lands there directly.
struct DayUi {
  UiBuilder ui;
  ObjectId canvas;
  UISample& day;
};

constexpr float kModalDim = 0.8f;   // alpha of the screen behind a panel that must be answered

// A panel with a line of text; `close`: a button that hides it.
GameObject& notice(DayUi& d, const char* name, const char* text, float y, const char* close = nullptr) {
  // The height depends on the button: it starts 100 down and needs the 170 box, while the text
  // alone fits in 90. An x of 340 centres the 600 width on a 1280 screen.
  GameObject& panel = d.ui.panel(name, d.canvas, 340, y, 600, close ? 170 : 90);
  d.ui.label(std::string(name) + "Text", panel.id(), 20, 20, 560, text).alignment = 1;
  if (close) d.ui.closes(d.ui.button(std::string(name) + "Close", panel.id(), 220, 100, close), panel.id());
  return panel;
}

// A panel over the whole screen, dimmed, with its box in the middle: nothing under it is
// in reach until it is answered. Returns the box.
GameObject& modal(DayUi& d, const char* name, float height, ObjectId& screen) {
  GameObject& dim = d.ui.panel(name, d.canvas, 0, 0, 1280, 720);
  dim.get_component<Image>()->color.a = kModalDim;
  // The caller gets the dimmer's id rather than the box's, because switching the dimmer shows or
  // hides both.
  screen = dim.id();
  // The box is centred on the 720 high screen: a height of 300 puts its top at 360 - 150 = 210 and
  // its bottom at 510.
  GameObject& box = d.ui.panel(std::string(name) + "Box", dim.id(), 340, 360 - height / 2, 600, height, false);
  box.set_active(true);   // shown and hidden with the screen
  return box;
}

void build_naming(DayUi& d) {
  UiBuilder& ui = d.ui;
  GameObject& panel = modal(d, "inputfieldPanelOn", 300, d.day.inputfieldPanelOn);
  ui.label("inputfieldTitle", panel.id(), 20, 24, 560, "Name your dealership", 24.0f).alignment = 1;
  ui.label("inputfieldHint", panel.id(), 20, 70, 560, "The name goes up on your office sign.").alignment = 1;
  GameObject& field = ui.box("input", panel.id(), 100, 130, 400, 44, {0.95f, 0.95f, 0.97f, 1.0f});
  InputField& input = field.add_component<InputField>();
  input.character_limit = UISample::kNameLimit;
  // The field starts hidden even when its panel is shown; its id is kept below so that UISample
  // can switch it on.
  field.set_active(false);
  d.day.input = field.id();
  Button& save = ui.button("SaveNameBtn", panel.id(), 220, 220, "Save");
  UiBuilder::bind(save, d.day.object_id(), "UISample", "Save");
  d.day.Gototheofficepanel =
      notice(d, "Gototheofficepanel", "Walk up to your office door and open it.", 200, "OK").id();
}

void build_hand(DayUi& d) {
  Button& hand = d.ui.button("hand", d.canvas, 560, 470, "Open door");
  UiBuilder::bind(hand, d.day.object_id(), "UISample", "DoorOpen");
  hand.shortcut = "interact";
  hand.object().set_active(false);
  d.day.hand = hand.object_id();
}

void build_hours(DayUi& d, ObjectId pause_panel) {
  GameObject* hud = d.ui.w.find_path("Town/Canvas/HUD");
  UiBuilder& ui = d.ui;
  // Without a HUD the clock goes on the canvas at the same coordinates. The caption ends at 1125 +
  // 45 = 1170 and the hour starts at 1172, so widening one means moving the other.
  ObjectId hud_id = hud ? hud->id() : d.canvas;
  // At the top bar's right end, after the coins: its middle holds the week countdown.
  ui.label("TimeCaption", hud_id, 1125, 10, 45, "Time");
  d.day.hourText = ui.label("hourText", hud_id, 1172, 10, 100).object_id();
  GameObject& warning = notice(d, "sleepPanel1", "It is getting late: time to sleep soon.", 200);
  // Placed at 50, under the notice's own line at 20 and inside the 90 height that a notice without
  // a button gets.
  d.day.hourText2 = ui.label("hourText2", warning.id(), 20, 50, 560).object_id();
  ui.w.get(d.day.hourText2).get_component<Text>()->alignment = 1;
  d.day.sleepPanel1 = warning.id();
  GameObject& sleep = modal(d, "sleepPanel", 260, d.day.sleepPanel);
  ui.label("sleepPanelTitle", sleep.id(), 20, 24, 560, "The day is over", 24.0f).alignment = 1;
  ui.label("sleepPanelText", sleep.id(), 20, 70, 560, "Sleep until eight tomorrow morning.").alignment = 1;
  d.day.hourText1 = ui.label("hourText1", sleep.id(), 20, 110, 560).object_id();
  ui.w.get(d.day.hourText1).get_component<Text>()->alignment = 1;
  UiBuilder::bind(ui.button("OKSleepBtn", sleep.id(), 220, 180, "Sleep"), d.day.object_id(), "UISample", "OKSleep");
  // A null pause_panel tests false, and the text then goes on the canvas.
  d.day.hourText3 = ui.label("hourText3", pause_panel ? pause_panel : d.canvas, 100, 80, 200).object_id();
  GameObject& card = ui.panel("timeline", d.canvas, 0, 0, 1280, 720, false);
  ui.label("timelineText", card.id(), 340, 330, 600, "Good morning! A new day begins.", 28.0f).alignment = 1;
  d.day.timeline = card.id();
}

void build_auction_day(DayUi& d, GameManager& gm) {
  UiBuilder& ui = d.ui;
  d.day.auctiondayStartPanel =
      notice(d, "auctiondayStartPanel", "Today is auction day: the hall opens at 10:00.", 200, "OK").id();
  d.day.auctionStartAlert = notice(d, "auctionStartAlert", "The auction has started!", 200).id();
  // The box ends at 150 + 40 = 190, exactly where the auctionTExt label below begins.
  GameObject& box = ui.panel("auctionTimeBox", d.canvas, 1110, 150, 150, 40, false);
  d.day.auctionTimetext = ui.label("auctionTimetext", box.id(), 0, 5, 150, "00:00").object_id();
  ui.w.get(d.day.auctionTimetext).get_component<Text>()->alignment = 1;
  // Leaves the function, so anything that must be built in both cases has to stand above this
  // line.
  if (gm.auctionTExt) return;   // the hall's builder made it
  Text& label = ui.label("auctionTExt", d.canvas, 1110, 190, 150, "Auction open");
  label.alignment = 1;
  label.object().set_active(false);
  gm.auctionTExt = label.object_id();
}

// The door the look-at test finds ("Door"), its blocker just behind its face, and the
// first-run pieces in the world.
void build_world_pieces(World& w, ObjectId root, GameManager& gm, UISample& day, const DaysDef& def) {
  GameObject& door = w.create("OfficeDoor", root);
  door.tag = "Door";
  door.set_position(def.officeDoor.position);
  door.set_euler_angles({0.0f, def.officeDoor.yaw, 0.0f});
  BoxCollider& box = door.add_component<BoxCollider>();
  box.size = def.officeDoorSize;
  // The door's origin is at its foot, so the box is raised by half its height: a 2.4 m door gets
  // its centre at 1.2 m.
  box.center = {0.0f, def.officeDoorSize.y * 0.5f, 0.0f};
  door.add_component<Animator>().default_state = "DoorClosed";
  door.add_component<Outline>().set_enabled(false);
  day.doorAnim = door.id();
  GameObject& blocker = w.create("DoorwayBlocker", door.id());
  // The offset is in the door's own space, so it follows the door's yaw. For a door 0.2 m deep the
  // blocker is 0.1 m deep and centred at -0.05, filling the door box from its middle to its rear
  // side.
  blocker.set_local_position({0.0f, 0.0f, -def.officeDoorSize.z * kBlockerDepth * 0.5f});
  BoxCollider& block = blocker.add_component<BoxCollider>();
  block.size = def.officeDoorSize * Vec3(1.0f, 1.0f, kBlockerDepth);
  block.center = {0.0f, def.officeDoorSize.y * 0.5f, 0.0f};
  day.doorCollider = blocker.id();
  GameObject& point = w.create("FirstRunPoint", root);
  point.set_position(def.officeDoor.position);
  point.set_active(false);
  day.point = point.id();
  GameObject& scenery = w.create("officeObjectStart", root);
  scenery.set_active(false);
  day.officeObjectStart = scenery.id();
  if (!gm.auctionParticlePoint) {   // unless the hall's builder made it
    GameObject* hall = w.find_any_by_name("AuctionHall_0");
    GameObject& marker = w.create("auctionParticlePoint", root);
    // With no hall found, the marker stands 12 m above the world's origin.
    marker.set_position((hall ? hall->position() : Vec3(0.0f)) + kAuctionMarkerAbove);
    marker.set_active(false);
    gm.auctionParticlePoint = marker.id();
  }
  // Without the sign, text3D keeps its default and the rest of the day is still built.
  if (GameObject* sign = w.find_any_by_name(kFirstOfficeSign)) day.text3D = sign->add_component<Text3D>().object_id();
}

}  // namespace

void build_day(World& world, ObjectId root, GameManager& gm, const DaysDef& def) {
  GameObject& holder = world.create("UISample", root);
  UISample& day = holder.add_component<UISample>();
  day.auctionStartTime = def.auctionStartTime;
  day.interactDistance = def.interactDistance;
  // The flows' ids are read once, here, so they must be filled in before this call; a missing flow
  // leaves the matching fields at their defaults.
  if (DrivingFlow* driving = gm.flow<DrivingFlow>()) {
    day.character = driving->carEnterExit;
    // The walking camera: the rig's child the view is drawn from.
    if (GameObject* rig = world.find(driving->playerCamera1); rig && rig->child(0)) day.playerCamera = rig->child(0)->id();
  }
  if (TowFlow* tow = gm.flow<TowFlow>()) day.fadeInImage = tow->fadeInImage;
  GameObject* canvas = world.find_path("Town/Canvas");
  GameObject* pause = world.find_path("Town/Canvas/PausePanel");
  // With no canvas the widgets hang under `root`.
  DayUi d{UiBuilder{world, holder.id(), "UISample", {}}, canvas ? canvas->id() : root, day};
  build_naming(d);
  build_hand(d);
  build_hours(d, pause ? pause->id() : ObjectId{});
  build_auction_day(d, gm);
  build_world_pieces(world, root, gm, day, def);
}

}  // namespace dealership
