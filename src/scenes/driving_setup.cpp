/*
 * Turns the cars, slots and start points already listed in GameManager into things that can be
 * driven and walked into, and adds the ground, the waypoints and the driving interface around
 * them. build_driving runs the four steps; the cars and buttons steps go through GameManager's
 * lists, so those must be filled first, and a DrivingFlow must already exist because it is
 * dereferenced. Ids of the new waypoints, buttons and markers are stored in that flow. Cars are
 * left parked, with a kinematic body and their controller, camera map and map item switched off.
 */
#include "scenes/driving_setup.h"

#include "core/game_manager.h"
#include "garage/car_buy_check.h"
#include "garage/car_impact.h"
#include "garage/car_put_sale_id.h"
#include "garage/driving_flow.h"
#include "garage/v_car_control.h"
#include "platform/anim/animator.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/packages/vehicle/wheel_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/packages/minimap/minimap.h"
#include "platform/scene/world.h"
#include "platform/ui/widgets.h"
#include "scenes/driving_data.h"
#include "scenes/trigger_volume.h"
#include "scenes/ui_builder.h"

namespace dealership {
namespace {

// A mid-size car: 1200 kg on four wheels, rear driven.
constexpr float kCarMass = 1200.0f;                        // kilograms
// The body spans 0.45 - 0.35 = 0.1 m to 0.8 m above the car's origin, which leaves a gap to the
// ground for the wheels.
constexpr Vec3 kBodySize{1.8f, 0.7f, 4.2f}, kBodyCenter{0.0f, 0.45f, 0.0f};
// The volume is 2.2 m wider and 2.3 m longer than the body, so a character standing beside the car
// is inside it.
constexpr Vec3 kReachSize{4.0f, 2.0f, 6.5f};               // the character reaches the car in here
// Offsets from the car's origin, used with both signs: the wheels stand 1.6 m apart across the car
// and the axles 2.6 m apart. The 0.8 keeps them within the body's half width of 0.9.
constexpr float kWheelX = 0.8f, kWheelY = 0.35f, kWheelZ = 1.3f;
constexpr Vec3 kSlotSize{3.0f, 2.0f, 5.0f}, kStartPointSize{3.0f, 2.0f, 5.0f};

// `local` is relative to the parent, unlike placed(), which takes a pose in world space.
GameObject& child(World& w, const std::string& name, ObjectId parent, Vec3 local = {}) {
  GameObject& o = w.create(name, parent);
  o.set_local_position(local);
  return o;
}

GameObject& placed(World& w, const std::string& name, ObjectId parent, const PoseDef& pose) {
  GameObject& o = w.create(name, parent);
  o.set_position(pose.position);
  o.set_euler_angles({0.0f, pose.yaw, 0.0f});
  return o;
}

void build_ground(World& w, ObjectId root, const DrivingDef& d) {
  GameObject& road = w.create("Road", root);
  road.tag = "Road";
  road.set_position(d.roadCenter);
  road.add_component<BoxCollider>().size = d.roadSize;
  GameObject& main = placed(w, "MainRoad", root, d.mainRoadStart);
  // The end is a child of the start, so the start's yaw turns it too, and the length is simply
  // measured along the local z axis.
  child(w, "MainRoadEnd", main.id(), {0.0f, 0.0f, d.mainRoadLength});
  for (const BoxDef& wall : d.walls) {
    GameObject& o = placed(w, wall.name, root, wall.pose);
    o.tag = "Wall";
    o.add_component<BoxCollider>().size = wall.size;
  }
}

// Gives the car its physics and driving components in the parked state. Whatever starts a drive
// has to undo that state as a whole: kinematic body, controller, engine audio object, map item and
// map camera.
void give_body(World& w, GameObject& car) {
  RigidBody& rb = car.add_component<RigidBody>();
  rb.mass = kCarMass;
  rb.angular_drag = 0.5f;
  rb.is_kinematic = true;   // parked
  BoxCollider& body = car.add_component<BoxCollider>();
  body.size = kBodySize;
  body.center = kBodyCenter;
  add_trigger_volume(car, kReachSize);
  struct Mount {
    const char* name;
    float x, z;
    bool front;
  };
  // Negative x is the car's left and positive z its front. The `front` flag also decides the
  // drive: the two rear mounts get motor = true, the front ones false.
  for (const Mount& m : {Mount{"WheelFL", -kWheelX, kWheelZ, true}, Mount{"WheelFR", kWheelX, kWheelZ, true},
                         Mount{"WheelRL", -kWheelX, -kWheelZ, false}, Mount{"WheelRR", kWheelX, -kWheelZ, false}}) {
    WheelCollider& wheel = child(w, m.name, car.id(), {m.x, kWheelY, m.z}).add_component<WheelCollider>();
    wheel.front = m.front;
    wheel.motor = !m.front;
  }
  GameObject& audio = child(w, "EngineAudio", car.id());
  audio.add_component<CarEngineAudio>();
  // The whole object is switched off, not just the component, so it has to be set active before
  // the engine can be heard.
  audio.set_active(false);
  child(w, "CarCamera", car.id(), {0.0f, 2.2f, -6.0f}).add_component<CarCamera>();
  // The small map follows the car only while it is driven.
  MapItem& item = car.add_component<MapItem>();
  item.icon = "car";
  item.set_enabled(false);
  car.add_component<MapCamera>().set_enabled(false);
  CarController& controller = car.add_component<CarController>();
  controller.set_enabled(false);   // parked; entering switches it on
  car.add_component<CarImpact>();
}

// Creates the points that the enter and exit sequence and the driver's pose refer to, all as
// descendants of the car so that they move with it. The driver's side is negative x, so moving the
// wheel to the other side means changing the sign of the seat, door, steering and foot positions
// together.
void give_seat(World& w, GameObject& car) {
  VCarControl& v = car.add_component<VCarControl>();
  VPlayerPositionSystem& p = v.PlayerPositionSystem;
  p.Seat = child(w, "Seat", car.id(), {-0.4f, 0.45f, -0.2f}).id();
  p.Driver = child(w, "Driver", car.id(), {-0.4f, 0.45f, -0.2f}).id();
  // Both standing points are 1.5 m to the left, 0.6 m clear of the body's side at 0.9 m, so the
  // character does not stand inside the car's collider.
  p.SitPointStart = child(w, "SitPointStart", car.id(), {-1.5f, 0.0f, -0.2f}).id();
  p.sitPoint = child(w, "sitPoint", car.id(), {-1.5f, 0.0f, -0.2f}).id();
  GameObject& door = child(w, "Door", car.id(), {-0.9f, 0.6f, -0.2f});
  door.add_component<Animator>();
  v.door = door.id();
  DriverPoseReferences& pose = v.pose;
  pose.Steering = child(w, "Steering", car.id(), {-0.4f, 0.9f, 0.3f}).id();
  pose.ReadOnlySteering = pose.Steering;
  pose.Joint = car.id();
  pose.vehicleBody = car.id();
  pose.HeadLookIcp = child(w, "HeadLook", car.id(), {-0.4f, 1.2f, 5.0f}).id();
  // The hand targets are children of the steering wheel, 0.18 m to each side of its centre, so the
  // hands follow when it turns. The foot targets hang on the car instead.
  pose.targetLeftHandIk = child(w, "LeftHandTarget", pose.Steering, {-0.18f, 0.0f, 0.0f}).id();
  pose.targetRightHandIK = child(w, "RightHandTarget", pose.Steering, {0.18f, 0.0f, 0.0f}).id();
  pose.targetLeftFootIK = child(w, "LeftFootTarget", car.id(), {-0.55f, 0.2f, 0.7f}).id();
  pose.targetRightFootIK = child(w, "RightFootTarget", car.id(), {-0.3f, 0.2f, 0.7f}).id();
  // The gas pedal is the right foot's resting target itself; the brake is a separate point 0.1 m
  // further left.
  pose.FootGas = pose.targetRightFootIK;
  pose.FootBreak = child(w, "FootBrake", car.id(), {-0.4f, 0.2f, 0.7f}).id();
}

// Each car must already have a CarBuyCheck, since its pointer is dereferenced here. The events
// wired below carry the car's place in gm.cars, so reordering that list afterwards would make them
// name the wrong car.
void build_cars(World& w, GameManager& gm) {
  for (std::size_t i = 0; i < gm.cars.size(); ++i) {
    GameObject& car = w.get(gm.cars[i]);
    give_body(w, car);
    give_seat(w, car);
    CarBuyCheck& check = *car.get_component<CarBuyCheck>();
    const ObjectId gm_id = gm.object_id();
    // The index travels as text: the fourth car passes "3".
    check.onClick.add_binding(OpBinding{gm_id, "GameManager", "carInteractwirhCharacterCheck", {std::to_string(i)}});
    check.exitClick.add_binding(OpBinding{gm_id, "GameManager", "carNotInteractwirhCharacterCheck", {}});
    // There may be fewer start points than cars; cars beyond the list simply get no start volume.
    if (i < gm.carFirstSpawnPoint.size()) add_trigger_volume(w.get(gm.carFirstSpawnPoint[i]), kStartPointSize);
  }
  for (ObjectId slot : gm.towPoints) add_trigger_volume(w.get(slot), kSlotSize);
}

// Appends to the flow's list in the order of the data, so waypoint i in the file is entry i as
// long as the list was empty before.
void build_waypoints(World& w, ObjectId root, DrivingFlow& driving_flow, const DrivingDef& d) {
  GameObject& points = w.create("Waypoints", root);
  for (std::size_t i = 0; i < d.waypoints.size(); ++i) {
    GameObject& p = child(w, "Waypoint" + std::to_string(i), points.id());
    // Data positions are in world space, so this replaces the local position that child() set.
    p.set_position(d.waypoints[i]);
    driving_flow.waypoints.push_back(p.id());
  }
}

// A button calling GameManager's `op` (none: the caller binds it); hidden unless `shown`.
ObjectId button(UiBuilder& ui, const std::string& name, ObjectId parent, float x, float y, const std::string& caption,
                const char* op, bool shown = false) {
  Button& b = ui.button(name, parent, x, y, caption);
  if (op) ui.calls(b, op);
  b.object().set_active(shown);
  return b.object_id();
}

// A marker over the town (not an interface picture): hidden until the first drive.
ObjectId world_marker(World& w, const std::string& name, ObjectId parent, Vec3 position = {}) {
  GameObject& o = w.create(name, parent);
  o.set_position(position);
  o.set_active(false);
  return o.id();
}

ObjectId hidden_panel(UiBuilder& ui, const std::string& name, ObjectId parent) {
  GameObject& o = ui.group(name, parent, 0, 0, 40, 40);
  o.add_component<Image>();
  o.set_active(false);
  return o.id();
}

void build_buttons(World& w, GameManager& gm) {
  GameObject* canvas = w.find_any_by_name("Canvas");
  // Without a canvas or with fewer than two controls nothing below is made, the world markers and
  // the map included, and the flow's ids keep their defaults.
  if (!canvas || gm.controls.size() < 2) return;
  UiBuilder builder{w, gm.object_id(), "GameManager", {}};
  const ObjectId ui = canvas->id(), driving = gm.controls[0];
  DrivingFlow& driving_flow = *gm.flow<DrivingFlow>();
  driving_flow.directenterBtn = button(builder, "directenterBtn", ui, 1100, 400, "Drive", "EnterInCar");
  // Takes the same place as directenterBtn; both start hidden, so showing the two together would
  // stack them.
  driving_flow.carEnterBtn = button(builder, "carEnterBtn", ui, 1100, 400, "Drive or tow", nullptr);
  // A car parked in a sale slot: "Sale" opens the price panel; a listed car can be withdrawn.
  driving_flow.putsaleBtn = button(builder, "putsaleBtn", ui, 1100, 350, "Sale", "SelectOfferedSaleCar");
  builder.calls(*w.component<Button>(driving_flow.putsaleBtn), "PutForSale");
  driving_flow.aftersalePutBtn = button(builder, "aftersalePutBtn", ui, 1100, 450, "Withdraw", "RemoveOnSale");
  // A car parked in a slot offers the sale; driving it out of the slot takes the offer away.
  for (ObjectId slot_id : gm.towPoints) {
    // Slots without a CarPutSaleID are skipped and never offer a sale.
    CarPutSaleID* slot = w.component<CarPutSaleID>(slot_id);
    if (!slot) continue;
    const ObjectId sale_button = driving_flow.putsaleBtn, flow = gm.object_id();
    World* world = &w;
    // The listener keeps ids and looks the components up at each event, so a removed object gives
    // null and nothing happens. The slot's id is read at that moment too, not at setup. The World
    // is held by plain pointer and must outlive the listener.
    slot->onClick.add_listener([world, flow, slot_id] {
      DrivingFlow* driving = world->component<DrivingFlow>(flow);
      const CarPutSaleID* parked = world->component<CarPutSaleID>(slot_id);
      if (driving && parked) driving->offer_sale(parked->id);
    });
    slot->exitClick.add_listener([world, sale_button] { world->set_active(sale_button, false); });
  }
  driving_flow.carExitButton = button(builder, "carExitButton", ui, 1100, 80, "Get out", "ExitCar");
  // The recovery buttons hang under the driving controls and start active, so they appear and
  // vanish with that group.
  button(builder, "ResetCarBtn", driving, 510, 100, "Reset car", "ResetCar", true);
  button(builder, "RestartAfterfallBtn", driving, 690, 100, "Back to road", "RestartAfterfall", true);
  GameObject& auction = builder.group("auctioncarMovePanel", ui, 340, 200, 600, 300);
  auction.add_component<Image>();
  auction.set_active(false);
  driving_flow.auctioncarMovePanel = auction.id();
  // The corner map: the window draws the town there while this object is shown.
  GameObject& map = builder.group("miniMap", ui, 1098, 538, 170, 170);
  gm.miniMap = map.id();
  // The component sits on an object outside the small map, so hiding the map window does not
  // switch it off as well.
  w.create("MiniMap", canvas->parent()).add_component<MiniMap>().small_map = map.id();
  const ObjectId town = canvas->parent();
  driving_flow.AllMissions = world_marker(w, "AllMissions", town);
  driving_flow.garageQuestionMark = world_marker(w, "garageQuestionMark", town);
  // Floats over the repair shop.
  const GameObject* repair = w.find_any_by_name("RepairArea");
  // The marker floats 4.5 m above the repair area's position, or at (0, 4.5, 0) when there is no
  // such object.
  driving_flow.repairQuestionMark =
      world_marker(w, "repairQuestionMark", town, (repair ? repair->position() : Vec3{}) + Vec3{0, 4.5f, 0});
  driving_flow.repairsmallPanel = hidden_panel(builder, "repairsmallPanel", ui);
}

}  // namespace

void build_driving(World& world, ObjectId root, GameManager& gm, const DrivingDef& def) {
  build_ground(world, root, def);
  build_cars(world, gm);
  build_waypoints(world, root, *gm.flow<DrivingFlow>(), def);
  build_buttons(world, gm);
}

}  // namespace dealership
