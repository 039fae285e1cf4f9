#include "scenes/auction_setup.h"

#include <algorithm>
#include <string>

#include "auction/aibiding.h"
#include "auction/auction_flow.h"
#include "auction/auction_seat_prompt.h"
#include "auction/auction_week_timer.h"
#include "auction/towads_auction_point.h"
#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/text_format.h"
#include "scenes/auction_data.h"
#include "scenes/trigger_volume.h"
#include "scenes/ui_builder.h"

namespace dealership {
namespace {

// The stage's floor and each gate's door, in metres.
constexpr Vec3 kStageSize{14.0f, 0.05f, 5.0f};   // across the gates, then towards the seats
constexpr Vec3 kGateDoorSize{3.4f, 2.8f, 0.15f};
constexpr float kGateDoorAhead = 3.75f;   // metres from the waiting car to its door, before the hall's front
// The cameras, from their pose's point (the seat, a gate) in its own frame (x right,
// z ahead): the seat's looks over the player's shoulder at the stage and the gates, a
// gate's from the yard before the stage, facing its door, as the car comes out and on.
constexpr Vec3 kSeatCameraFrom{0.0f, 3.6f, -4.5f}, kSeatCameraAt{0.0f, 1.2f, 10.0f};
constexpr Vec3 kGateCameraFrom{0.0f, 2.6f, 13.0f}, kGateCameraAt{0.0f, 1.2f, kGateDoorAhead};
constexpr int kGateCameraDepth = 1;   // over the seat's, which stays shown meanwhile

GameObject& place_at_pose(World& w, const std::string& name, ObjectId parent, const PoseDef& pose, bool shown = true) {
  GameObject& o = w.create(name, parent);
  o.set_position(pose.position);
  o.set_euler_angles({0.0f, pose.yaw, 0.0f});
  o.set_active(shown);
  return o;
}

// A shown-when-used view of the scene from `from` to `at`, both in `pose`'s frame.
ObjectId place_camera(World& w, const std::string& name, ObjectId parent, const PoseDef& pose, Vec3 from, Vec3 at,
                      int depth) {
  const Quat turn = quat_from_euler_degrees({0.0f, pose.yaw, 0.0f});
  const Vec3 eye = pose.position + turn * from;
  GameObject& o = w.create(name, parent);
  o.set_position(eye);
  o.set_rotation(look_rotation(pose.position + turn * at - eye));
  o.add_component<Camera>().depth = depth;
  o.set_active(false);
  return o.id();
}

// The countdown sits in the HUD between the office label and the pause button; while
// the hall is open the "Auction open" label takes its place.
void build_week_countdown(UiBuilder& ui, ObjectId hud, GameManager& gm, const AuctionDef& def) {
  AuctionWeekTimer& timer = gm.object().add_component<AuctionWeekTimer>();
  timer.totalSeconds = def.totalSeconds;
  timer.time = def.ticksPerSecond;
  GameObject& image = ui.group("auctiontimeImage", hud, 310, 0, 245, 60);
  ui.label("auctionTimeCaption", image.id(), 0, 10, 110, "Next auction");
  timer.text = ui.label("auctionWeekTimerText", image.id(), 110, 10, 135).object_id();
  timer.auctiontimeImage = image.id();
  Text& open = ui.label("auctionTExt", hud, 310, 10, 245, "Auction open");
  open.object().set_active(false);
  gm.auctionTExt = open.object_id();
}

// The stage, the three gates in the hall's front (a car waits behind each), the
// points, the cameras and the line-up cars' way onto the stage.
void build_hall_points(World& w, ObjectId root, GameManager& gm, AuctionFlow& flow, const AuctionDef& def) {
  GameObject& stage = place_at_pose(w, "AuctionStage", root, def.stage);
  stage.set_local_scale(kStageSize);
  flow.auctionStage = stage.id();
  for (std::size_t k = 0; k < kAuctionLots; ++k) {
    GameObject& gate = place_at_pose(w, "AuctionGate" + std::to_string(k), root, def.gates[k]);
    gate.add_component<Animator>();
    GameObject& door = w.create("GateRollerDoor", gate.id());   // first child: up while a car comes out
    door.set_local_position({0.0f, 0.0f, kGateDoorAhead});
    door.set_local_scale(kGateDoorSize);
    flow.auctionGates.push_back(gate.id());
    flow.auctionGateCameras.push_back(
        place_camera(w, "AuctionGateCamera" + std::to_string(k), root, def.gates[k], kGateCameraFrom, kGateCameraAt,
                     kGateCameraDepth));
    flow.afterAuctionPoint.push_back(place_at_pose(w, "AfterAuctionPoint" + std::to_string(k), root, def.afterAuction[k]).id());
  }
  flow.auctionCamera = place_camera(w, "AuctionCamera", root, def.seat, kSeatCameraFrom, kSeatCameraAt, 0);
  flow.playerCamera = w.create("PlayerViewCamera", root).id();
  flow.playerSitPointInAuction = place_at_pose(w, "playerSitPointInAuction", root, def.seat).id();
  flow.playerPositionAfterAuction = place_at_pose(w, "playerPositionAfterAuction", root, def.standUp).id();
  for (const auto& line : def.lineUps) {
    for (std::size_t k = 0; k < kAuctionLots; ++k) {
      GameObject& car = w.get(gm.cars[static_cast<std::size_t>(line[k])]);
      TowadsAuctionPoint& roll = car.get_component<TowadsAuctionPoint>() ? *car.get_component<TowadsAuctionPoint>()
                                                                         : car.add_component<TowadsAuctionPoint>();
      roll.id = static_cast<int>(k);
      roll.auctionStage = stage.id();
      roll.moveSpeed = def.moveSpeed;
    }
  }
  gm.auctionParticlePoint = place_at_pose(w, "auctionParticlePoint", root,
                                  {def.stage.position + Vec3(0.0f, 4.0f, 0.0f), 0.0f}, false).id();
}

// A bench in the yard, and under the crowd's group a seat holding its figure, so the
// benches stay when the crowd goes home.
GameObject& seat_a_figure(World& w, ObjectId root, ObjectId people, const std::string& name, const PoseDef& seat) {
  const std::string n = std::to_string(w.get(people).children().size());
  place_at_pose(w, "AuctionBench" + n, root, seat);
  GameObject& holder = place_at_pose(w, "AuctionSeat" + n, people, seat);
  GameObject& figure = w.create(name, holder.id());
  figure.add_component<Animator>();
  return figure;
}

void build_people(World& w, ObjectId root, AuctionFlow& flow, const AuctionDef& def) {
  place_at_pose(w, "AuctionBenchPlayer", root, def.seat);
  GameObject& people = w.create("auctionPeople", root);
  people.set_active(false);
  flow.auctionPeople = people.id();
  for (std::size_t i = 0; i < def.crowd.size(); ++i) {
    seat_a_figure(w, root, people.id(), "AuctionPerson" + std::to_string(i), def.crowd[i]);
  }
  const std::string cheer = SoundManager::instnace ? SoundManager::instnace->playerBid : std::string("playerBid");
  for (const AuctionBidderDef& b : def.bidders) {
    GameObject& figure = seat_a_figure(w, root, people.id(), b.name, b.seat);
    figure.tag = "AuctionBidder";
    figure.add_component<AudioSource>().clip = cheer;
    Aibiding& ai = figure.add_component<Aibiding>();
    ai.aiBidAmount = b.amounts;
    ai.aud = figure.id();
    ai.set_enabled(false);
    flow.acutionAi.push_back(figure.id());
  }
}

// A notice with one action (bound to `op` of GameManager) and a button that closes it.
struct ChoicePanelDef {
  const char* name;
  float y;   // reference pixels
  const char* action;
  const char* action_caption;
  const char* op;
  const char* close;
  const char* close_caption;
};

GameObject& choice_panel(UiBuilder& ui, ObjectId canvas, const ChoicePanelDef& def, ObjectId& action) {
  GameObject& panel = ui.panel(def.name, canvas, 390, def.y, 500, 200);
  Button& act = ui.button(def.action, panel.id(), 60, 140, def.action_caption);
  ui.calls(act, def.op);
  action = act.object_id();
  ui.closes(ui.button(def.close, panel.id(), 280, 140, def.close_caption), panel.id());
  return panel;
}

// The prompt at the seats and the notices around the seating.
void build_seat_panels(UiBuilder& ui, ObjectId canvas, ObjectId root, AuctionFlow& flow, AuctionWeekTimer& timer,
                       const AuctionDef& def) {
  World& w = ui.w;
  GameObject& area = place_at_pose(w, "SitInAuction", root, def.seatPrompt.pose);
  area.tag = "SitInAuction";
  add_trigger_volume(area, def.seatPrompt.size);
  AuctionSeatPrompt& prompt = area.add_component<AuctionSeatPrompt>();

  GameObject& sit = choice_panel(ui, canvas, {"auctionSitPanel", 420, "auctionSitBtn", "Sit down", "ChairSit",
                                               "auctionSitClose", "Not now"}, flow.auctionSitBtn);
  prompt.openLine = ui.label("auctionSitText", sit.id(), 20, 20, 460,
                             "Take a seat at the auction for " + format_number(def.entryFee) + " coins?").object_id();
  GameObject& closed = ui.group("auctionClosedText", sit.id(), 20, 20, 460, 80);
  ui.label("auctionClosedLine", closed.id(), 0, 0, 460, "The hall opens on auction days from 10:00 to 15:00.");
  ui.label("auctionNextCaption", closed.id(), 0, 30, 130, "Next auction");
  timer.text1 = ui.label("auctionWeekTimerText1", closed.id(), 130, 30, 200).object_id();
  prompt.closedLine = closed.id();
  flow.auctionSitPanel = sit.id();

  GameObject& none = choice_panel(ui, canvas, {"noCarAvailbleForAuctionPanel", 250, "noCarLeaveBtn", "Leave", "AuctionOff",
                                               "noCarAvailbleClose", "Close"}, flow.noCarLeaveBtn);
  ui.label("noCarAvailbleText", none.id(), 20, 20, 460, "No car is left at this auction.");
  flow.noCarAvailbleForAuctionPanel = none.id();

  GameObject& after = ui.panel("auctionBackPanel", canvas, 340, 560, 600, 140);
  ui.label("auctionBackText", after.id(), 20, 20, 560, "The lot is closed.");
  ui.calls(ui.button("auctionNextBtn", after.id(), 20, 80, "Next car", 170), "AuctionStart");
  ui.calls(ui.button("auctionStandBtn", after.id(), 215, 80, "Stand up", 170), "AuctionBack");
  ui.calls(ui.button("auctionLeaveBtn", after.id(), 410, 80, "Leave", 170), "AuctionOff");
  flow.auctionBackPanel = after.id();

  Text& count = ui.label("auctioStartCount", canvas, 340, 150, 600, "", 24.0f);
  count.alignment = 1;
  count.object().set_active(false);
  flow.auctioStartCount = count.object_id();
}

// The lot along the bottom: the car, its opening price and current bid, who bid last,
// the four bid buttons and standing up; the bar (fillSlider) runs at the top.
void build_bidding_panel(UiBuilder& ui, ObjectId canvas, GameManager& gm, AuctionFlow& flow) {
  GameObject& panel = ui.panel("auctionBidingPanel", canvas, 240, 530, 800, 180, false);
  flow.auctionCarNameText = ui.label("auctionCarNameText", panel.id(), 20, 12, 360, "", 22.0f).object_id();
  ui.label("auctionOpeningCaption", panel.id(), 20, 50, 150, "Opening price");
  flow.AuctionOriginalValueText = ui.label("AuctionOriginalValueText", panel.id(), 170, 50, 200).object_id();
  ui.label("auctionBidCaption", panel.id(), 400, 50, 130, "Current bid");
  flow.AuctionbidValueText = ui.label("AuctionbidValueText", panel.id(), 530, 50, 250, "", 22.0f).object_id();
  ui.label("auctionLastBidCaption", panel.id(), 400, 12, 130, "Last bid by");
  int labels = 0;
  for (const CarData& car : gm.carData.totallCarList) labels = std::max(labels, car.carNameAmount + 1);
  for (int i = 0; i < labels; ++i) {
    Text& name = ui.label("nameText" + std::to_string(i), panel.id(), 530, 12, 250);
    name.object().set_active(false);
    flow.nameText.push_back(name.object_id());
  }
  for (std::size_t k = 0; k < AuctionFlow::kBidButtons; ++k) {
    Button& bid = ui.button("auctionBidButton" + std::to_string(k), panel.id(), 20 + 160.0f * static_cast<float>(k),
                            92, "$0", 145);
    ui.calls(bid, "BidButton", {std::to_string(k)});
    flow.auctionBidButton.push_back(bid.object_id());
  }
  ui.calls(ui.button("auctionBackBtn", panel.id(), 660, 92, "Stand up", 120), "AuctionBack");
  ui.label("auctionBidHint", panel.id(), 20, 150, 760,
           "Each bid restarts the bar: when it fills, the last bidder wins the car.", 15.0f);
  flow.auctionBidingPanel = panel.id();
}

}  // namespace

void build_auction(World& world, ObjectId root, GameManager& gm, const AuctionDef& def) {
  UiBuilder ui{world, gm.object_id(), "GameManager", {}};
  const ObjectId canvas = world.find_path("Town/Canvas")->id();
  const ObjectId hud = world.find_path("Town/Canvas/HUD")->id();
  build_week_countdown(ui, hud, gm, def);
  AuctionFlow& flow = gm.object().add_component<AuctionFlow>();
  flow.auctionStartAmount = def.entryFee;
  flow.lineUps = def.lineUps;
  flow.startCountdown = def.startCountdown;
  flow.bidWaitMin = def.bidWaitMin;
  flow.bidWaitMax = def.bidWaitMax;
  build_hall_points(world, root, gm, flow, def);
  build_people(world, root, flow, def);
  build_seat_panels(ui, canvas, root, flow, *gm.object().get_component<AuctionWeekTimer>(), def);
  build_bidding_panel(ui, canvas, gm, flow);
}

}  // namespace dealership
