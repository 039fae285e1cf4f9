/*
 * Turns the checked town data into one tree of objects under "Town" and records their ids in
 * GameManager, whose lists tie the pieces together by index. The controllers and the interface
 * come first, then offices, cars and areas; later steps rely on what these left behind, finding
 * the canvas by its path and the sellers and map route through GameManager. Auction, scenery,
 * driving and workshop are built only when their data is present. Shortcuts and layers are
 * assigned once the panels exist, and switching on the root ends the build.
 */
#include "scenes/town_scene.h"

#include <string_view>

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "garage/car_buy_check.h"
#include "garage/car_buy_ids.h"
#include "garage/car_put_sale_id.h"
#include "garage/driving_flow.h"
#include "garage/office_flow.h"
#include "garage/slot_marker.h"
#include "garage/tow_flow.h"
#include "menu/settings_flow.h"
#include "platform/packages/weather/weather_system.h"
#include "platform/scene/world.h"
#include "platform/render/body_shape.h"
#include "platform/render/material.h"
#include "platform/ui/widgets.h"
#include "progression/achievement_manager.h"
#include "scenes/auction_data.h"
#include "scenes/auction_setup.h"
#include "scenes/purchase_panels.h"
#include "scenes/sale_panels.h"
#include "scenes/driving_data.h"
#include "scenes/driving_setup.h"
#include "scenes/character_setup.h"
#include "scenes/day_setup.h"
#include "scenes/tow_setup.h"
#include "scenes/town_data.h"
#include "scenes/town_edge_setup.h"
#include "scenes/town_interface.h"
#include "scenes/town_layers.h"
#include "scenes/town_navigation.h"
#include "scenes/town_world.h"
#include "scenes/workshop_data.h"
#include "scenes/workshop_setup.h"
#include "scenes/trigger_volume.h"
#include "trade/purchase_flow.h"
#include "trade/sale_flow.h"
#include "workshop/car_customization_ui.h"
#include "workshop/garge_area.h"

namespace dealership {
namespace {

// Added to a slot's position as it stands, not turned by the slot's yaw: a slot at (10, 0, 4) gets
// its CustomerPoint at (10, 0, 6.5).
constexpr Vec3 kStandPointOffset{0.0f, 0.0f, 2.5f};   // metres, world: towards the lot's front

// Shared by the build steps so that an object made without a parent still lands under the town's
// root, and so stays inactive until the whole town is shown.
struct Builder {
  World& w;
  ObjectId root;

  // Only the yaw of the pose is applied, so pitch and roll are zero for everything placed here. An
  // empty parent id means the root.
  GameObject& place(const std::string& name, const PoseDef& pose, ObjectId parent, std::string tag = "Untagged") {
    GameObject& o = w.create(name, parent ? parent : root);
    o.set_position(pose.position);
    o.set_euler_angles({0.0f, pose.yaw, 0.0f});
    o.tag = std::move(tag);
    return o;
  }
  GameObject& thing(const std::string& name, ObjectId parent = {}, bool shown = true) {
    GameObject& o = w.create(name, parent ? parent : root);
    o.set_active(shown);
    return o;
  }
};

void build_controllers(Builder& b, GameManager& gm) {
  make_sound_manager(b.w, b.root);
  b.thing("AchievementManager").add_component<AchievementManager>();
  // The order counts for whoever indexes playModes: 0 is driving, 1 is walking.
  gm.playModes = {b.thing("DrivingMode").id(), b.thing("WalkingMode").id()};
  GameObject& weather = make_weather(b.w).object();
  weather.set_parent(b.root);
  gm.weatherSystem = weather.id();
}

// Slots of all offices go into the single list gm.towPoints, office by office: with 3 slots in
// office 0, the first slot of office 1 is towPoints[3].
void build_offices(Builder& b, GameManager& gm, const TownDef& town) {
  for (std::size_t o = 0; o < town.offices.size(); ++o) {
    const OfficeDef& def = town.offices[o];
    GameObject& office = b.place(def.name, def.entrance, {}, "office");
    for (const SlotDef& s : def.slots) {
      GameObject& slot = b.place(s.saveSlot, s.pose, office.id());
      // First child: where customers walk to, in front of the parked car so the
      // walking character can reach them.
      b.thing("CustomerPoint", slot.id()).set_position(s.pose.position + kStandPointOffset);
      GameObject& marker = b.thing("checkPoint", slot.id());
      marker.add_component<SlotMarker>();
      CarPutSaleID& c = slot.add_component<CarPutSaleID>();
      c.saveSlot = s.saveSlot;
      // The office's place in the data becomes its enum value, so reordering the offices in the
      // data without OfficeName would assign slots to the wrong office.
      c.officeName = static_cast<OfficeName>(o);
      c.checkPoint = marker.id();
      gm.towPoints.push_back(slot.id());
    }
  }
}

// Each pass adds exactly one entry to every per-car list, so index i means the same car in the
// spawn points, sellers, arrows, buy points and cars, and in the ids stored on the components. An
// entry left out for one car would shift all the cars after it.
void build_cars(Builder& b, GameManager& gm, const TownDef& town) {
  for (std::size_t i = 0; i < town.cars.size(); ++i) {
    const TownCarDef& def = town.cars[i];
    gm.carFirstSpawnPoint.push_back(b.place(def.name + "FirstSpawn", def.firstSpawn, {}, "StartPoint").id());
    GameObject& seller_start = b.place(def.name + "SellerStart", def.buyPoint, {});
    gm.buyerStartPoint.push_back(seller_start.id());
    // A car without a seller still takes up a place, with an empty id: if only cars 0 and 2 have
    // sellers, buyer holds id, empty, id.
    gm.buyer.push_back(def.hasSeller ? b.place(def.name + "Seller", def.buyPoint, {}).id() : ObjectId{});
    gm.buyerQuestionMarkArrow.push_back(b.thing(def.name + "SellerArrow", {}, false).id());
    GameObject& point = b.place(def.name + "BuyPoint", def.buyPoint, {});
    point.add_component<CarBuyIdS>().id = static_cast<int>(i);
    // The buy point is made for every car to keep the lists aligned, but stays hidden where there
    // is no seller to buy from.
    point.set_active(def.hasSeller);
    gm.carBuyPoints.push_back(point.id());

    GameObject& car = b.place(def.name, def.firstSpawn, {}, "Cars");
    car.add_component<Material>().color = Vec4(def.paint, 1.0f);
    // The body type comes from GameManager by car index, not from the town data, so the catalogue
    // has to be handed over before the cars are built.
    car.add_component<BodyShape>().kind = gm.car(static_cast<int>(i)).bodyType;
    CarBuyCheck& c = car.add_component<CarBuyCheck>();
    c.id = static_cast<int>(i);
    c.carmodel = def.carmodel;
    c.auctionCar = def.auctionCar;
    c.markeatvalue = def.markeatvalue;
    c.markeatvleustring = def.markeatvleustring;
    c.saleOutSave = def.saleOutSave;
    c.positionx = def.positionx;
    c.postiony = def.postiony;
    c.poistionz = def.poistionz;
    c.rotationx = def.rotationx;
    c.rotationy = def.rotationy;
    c.rotationz = def.rotationz;
    c.forSaleSign = b.thing("ForSaleSign", car.id(), false).id();
    c.engineSound = b.thing("EngineSound", car.id(), false).id();
    gm.cars.push_back(car.id());
  }
  // The second car appears shortly after the scene starts.
  if (gm.cars.size() > 1) b.w.get(gm.cars[1]).set_active(false);
}

void build_areas(Builder& b, GameManager& gm, const TownDef& town) {
  // Combines a placed, tagged object with a trigger box that rises from its origin, so a size of
  // (4, 3, 6) gives a box centred 1.5 m above the ground point.
  const auto area = [&b](const std::string& name, const AreaDef& def, ObjectId parent, const char* tag) -> GameObject& {
    GameObject& o = b.place(name, def.pose, parent, tag);
    add_trigger_volume(o, def.size);
    return o;
  };
  GameObject& repair = b.place("RepairArea", town.repairShop.pose, {});
  b.thing("RepairMarker", repair.id()).add_component<SlotMarker>();   // first child
  area("RepairShopTrigger", town.repairShop, repair.id(), "RepairShop");
  gm.repairCollider = b.thing("RepairCollider", repair.id()).id();
  // The way out of the repair bay: shown once a car has arrived, so a car driving in
  // passes it unseen.
  GameObject& out = area("Outrepairarea", town.outRepairArea, {}, "Outrepairarea");
  out.set_active(false);
  gm.repairAreaouterCollider = out.id();
  // The workshop's exit: its entrance shows it when it takes a car in.
  GameObject& exit = area("GarageExitPoint", town.garageExitPoint, {}, "GarageExitPoint");
  exit.set_active(false);
  gm.garageExitPoint = exit.id();
  // The workshop's bays, each with its own trigger and floor marker (the workshop's
  // builder gives them their reaction).
  for (std::size_t i = 0; i < town.workshopBays.size(); ++i) {
    const std::string name = "GarageBay" + std::to_string(i);
    GameObject& bay = area(name, town.workshopBays[i].area, {}, "Untagged");
    GargeArea& garage = bay.add_component<GargeArea>();
    garage.checkpoint = b.thing(name + "Marker", bay.id()).id();
    b.w.get(garage.checkpoint).add_component<SlotMarker>();
    garage.garageSlotFill = town.workshopBays[i].garageSlotFill;
    gm.garageAreaPoint.push_back(bay.id());
  }
  // Takes bay 0, so the loop above must have recorded at least one bay.
  gm.garageMaincollider = gm.garageAreaPoint.front();
  gm.liftAnchor = b.place("LiftAnchor", town.liftAnchor, {}).id();
  area("AuctionStart", town.auctionStart, {}, "AuctionStart");
  area("Ground", town.ground, {}, "Ground");
  // Hidden and still without a route component; build_town_navigation later finds it through this
  // id and completes it.
  gm.mapRoutes = b.thing("MapRoute", {}, false).id();
}

// Keys standing in for touching the on-screen action that appears beside a seller, a
// customer or a car: E presses whichever of them is shown, Esc the pause button. Every
// button lives under the canvas, so the town's pieces are not walked.
void assign_shortcuts(World& world, ObjectId canvas) {
  // Matching is by exact name, capitals included, which is why "putsaleBtn" and "putSaleBtn" each
  // need their own entry. Renaming a button in the interface without changing it here loses its
  // key.
  struct Shortcut { std::string_view button; const char* input; };
  static constexpr Shortcut kShortcuts[] = {
      {"barginStartBtn", "interact"}, {"talkCustomerBtn", "interact"}, {"directenterBtn", "interact"},
      {"carEnterBtn", "interact"},    {"putsaleBtn", "interact"},      {"aftersalePutBtn", "interact"},
      {"putSaleBtn", "interact"},     {"carExitButton", "interact"},   {"PauseBtn", "pause"},
      {"ResumeBtn", "pause"},
  };
  world.get(canvas).for_each_in_tree([&](GameObject& o) {
    for (const Shortcut& s : kShortcuts) {
      if (o.name != s.button) continue;
      // An object may carry a listed name without being a button; it is then left alone.
      if (Button* b = o.get_component<Button>()) b->shortcut = s.input;
    }
  });
}

}  // namespace

void build_town(World& world, const GameData& data) {
  GameObject& root = world.create("Town");
  // Inactive from the start, because components added below get their fields only after
  // add_component returns.
  root.set_active(false);
  Builder b{world, root.id()};
  GameManager& gm = b.thing("GameManager").add_component<GameManager>();
  // The flows are parts of GameManager: their members are reached under its name.
  gm.object().add_component<SettingsFlow>();
  // The references to the flows are kept because the interface and panel builders below need them.
  OfficeFlow& office = gm.object().add_component<OfficeFlow>();
  SaleFlow& sale = gm.object().add_component<SaleFlow>();
  PurchaseFlow& purchase = gm.object().add_component<PurchaseFlow>();
  gm.object().add_component<DrivingFlow>();
  gm.object().add_component<TowFlow>();
  // Must come before build_cars, which asks GameManager for each car's body type.
  gm.carData = data.catalogue;
  office.nextOfficeBuyAmunt = data.town.nextOfficeBuyAmunt;
  CarCustomizationUI& customization = b.thing("CarCustomizationUI").add_component<CarCustomizationUI>();
  build_controllers(b, gm);
  build_town_interface(world, root.id(), gm, office, customization);
  build_offices(b, gm, data.town);
  build_cars(b, gm, data.town);
  build_areas(b, gm, data.town);
  // The canvas is looked up by path and used at once, so build_town_interface must have created it
  // by now.
  build_sale_panels(world, sale, data, root.id(), world.find_path("Town/Canvas")->id());
  build_purchase_panels(world, purchase);
  // Runs after build_cars and build_areas, as it reads the seller ids and the mapRoutes object
  // they recorded.
  build_town_navigation(world, gm, data, root.id());
  build_town_edge(world, root.id(), gm, data.town);
  if (data.town.auction) build_auction(world, root.id(), gm, *data.town.auction);
  if (data.townWorld) build_town_world(world, root.id(), *data.townWorld);
  if (data.driving) build_driving(world, root.id(), gm, *data.driving);
  if (data.driving) build_walking_character(world, root.id(), gm, *data.driving);
  if (data.driving) build_tow(world, root.id(), gm, data.driving->tow);
  if (data.workshop) build_workshop(world, root.id(), gm, *data.workshop);
  build_day(world, root.id(), gm, data.town.days);
  const ObjectId canvas = world.find_path("Town/Canvas")->id();
  // Placed after the panel builders because it walks the canvas as it is now; a button added later
  // would get no key.
  assign_shortcuts(world, canvas);
  assign_layers(world, canvas);
  root.set_active(true);
}

}  // namespace dealership
