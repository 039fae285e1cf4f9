#include "scenes/town_scene.h"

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
#include "platform/render/material.h"
#include "platform/ui/widgets.h"
#include "progression/achievement_manager.h"
#include "scenes/purchase_panels.h"
#include "scenes/sale_panels.h"
#include "scenes/settings_panels.h"
#include "scenes/driving_data.h"
#include "scenes/driving_setup.h"
#include "scenes/character_setup.h"
#include "scenes/tow_setup.h"
#include "scenes/town_data.h"
#include "scenes/town_navigation.h"
#include "scenes/town_world.h"
#include "trade/purchase_flow.h"
#include "trade/sale_flow.h"
#include "workshop/car_customization_ui.h"
#include "workshop/garge_area.h"

namespace dealership {
namespace {

constexpr int kWorkshopBays = 3;
constexpr Vec3 kStandPointOffset{0.0f, 0.0f, 2.5f};   // metres, world: towards the lot's front

struct Builder {
  World& w;
  ObjectId root;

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

  // --- interface ---
  ObjectId label(const std::string& name, ObjectId parent, float x, float y, float width, std::string text = {}) {
    return make_label(w, name, parent, x, y, width, std::move(text)).object_id();
  }
  GameObject& panel(const std::string& name, ObjectId parent, float x, float y, float width, float height,
                    bool flips = true) {
    GameObject& o = make_ui_object(w, name, parent, x, y, width, height);
    o.add_component<Image>().color = {0.1f, 0.1f, 0.12f, 0.9f};
    if (flips) o.add_component<flipSound>();
    o.set_active(false);
    return o;
  }
  Button& button(const std::string& name, ObjectId parent, float x, float y, std::string caption) {
    return make_button(w, name, parent, x, y, std::move(caption));
  }
  void bind(Button& b, ObjectId target, const char* type, const char* op) {
    b.on_click.add_binding(OpBinding{target, type, op, {}});
  }
  void closes(Button& b, ObjectId panel_id) {
    World* world = &w;
    b.on_click.add_listener([world, panel_id] {
      if (GameObject* p = world->find(panel_id)) p->set_active(false);
    });
  }
};

void build_controllers(Builder& b, GameManager& gm) {
  make_sound_manager(b.w, b.root);
  b.thing("AchievementManager").add_component<AchievementManager>();
  gm.playModes = {b.thing("DrivingMode").id(), b.thing("WalkingMode").id()};
  GameObject& weather = make_weather(b.w).object();
  weather.set_parent(b.root);
  gm.weatherSystem = weather.id();
}

void build_interface(Builder& b, GameManager& gm, OfficeFlow& office_flow, CarCustomizationUI& customization) {
  GameObject& canvas = make_ui_object(b.w, "Canvas", b.root, 0, 0, 1280, 720);
  canvas.add_component<Canvas>();
  const ObjectId ui = canvas.id();
  const ObjectId gm_id = gm.object_id();

  GameObject& hud = make_ui_object(b.w, "HUD", ui, 0, 0, 1280, 60);
  // Each balance has its caption: the numbers alone do not say what they count.
  b.label("DiamondsCaption", hud.id(), 730, 10, 90, "Diamonds");
  gm.diamondAmountText = b.label("diamondAmountText", hud.id(), 820, 10, 160);
  b.label("CoinsCaption", hud.id(), 940, 10, 60, "Coins");
  gm.totallCoins = b.label("totallCoins", hud.id(), 1000, 10, 200);
  b.label("ShowRoomCaption", hud.id(), 20, 10, 130, "Second office");
  office_flow.showRoomText = b.label("showRoomText", hud.id(), 150, 10, 150);
  Button& pause = b.button("PauseBtn", hud.id(), 560, 10, "Pause");

  GameObject& driving = make_ui_object(b.w, "DrivingControls", ui, 0, 560, 1280, 160);
  b.label("CoinsCaption", driving.id(), 510, 0, 60, "Coins");
  gm.playerControlsCoinText = b.label("playerControlsCoinText", driving.id(), 580, 0, 200);
  // The second coin label of a controls panel sits on the first: one number on screen.
  gm.playerControlsCoinText1 = b.label("playerControlsCoinText1", driving.id(), 580, 0, 200);
  // Held buttons: finger down and up call the ...Down and ...Up operations.
  struct Held { const char* name; float x; const char* caption; const char* down; const char* up; };
  // Between the key hints (bottom left) and the corner map (bottom right).
  for (const Held& h : {Held{"LeftBtn", 510, "Left", "OnLeftTurnButtonDown", "OnLeftTurnButtonUp"},
                        Held{"RightBtn", 690, "Right", "OnRightTurnButtonDown", "OnRightTurnButtonUp"},
                        Held{"HandBrakeBtn", 870, "Handbrake", "OnHandBreakButtonDown", "OnHandBreakButtonUp"}}) {
    Button& held = b.button(h.name, driving.id(), h.x, 50, h.caption);
    held.on_down.add_binding(OpBinding{gm_id, "GameManager", h.down, {}});
    held.on_up.add_binding(OpBinding{gm_id, "GameManager", h.up, {}});
  }
  driving.set_active(false);
  GameObject& walking = make_ui_object(b.w, "WalkingControls", ui, 0, 560, 1280, 160);
  b.label("CoinsCaption", walking.id(), 510, 0, 60, "Coins");
  gm.playerControlsCoinText2 = b.label("playerControlsCoinText2", walking.id(), 580, 0, 200);
  gm.playerControlsCoinText3 = b.label("playerControlsCoinText3", walking.id(), 580, 0, 200);
  gm.controls = {driving.id(), walking.id()};

  GameObject& custom = b.panel("CustomizationPanel", ui, 0, 0, 1280, 720, false);
  gm.customizationAmountText = b.label("customizationAmountText", custom.id(), 1000, 10, 200);
  gm.customizationAmountText1 = b.label("customizationAmountText1", custom.id(), 1000, 40, 200);
  GameObject& custom_btn = make_ui_object(b.w, "customizatioNBtn", ui, 1100, 300, 160, 40);
  custom_btn.add_component<Button>();
  custom_btn.set_active(false);
  gm.customizatioNBtn = custom_btn.id();

  GameObject& office = b.panel("newOfficeAlert", ui, 340, 200, 600, 300);
  b.label("newOfficeAlertText", office.id(), 20, 20, 560,
          "Buy the second office for " + format_number(office_flow.nextOfficeBuyAmunt) + " coins?");
  b.bind(b.button("BuyNextOfficeBtn", office.id(), 60, 220, "Buy"), gm_id, "GameManager", "BuyNextOffice");
  b.closes(b.button("newOfficeAlertClose", office.id(), 380, 220, "Close"), office.id());
  office_flow.newOfficeAlert = office.id();

  GameObject& no_slot = b.panel("noSlotAvailbePanel", ui, 340, 200, 600, 300);
  b.label("noSlotAvailbeText", no_slot.id(), 20, 20, 560, "No garage slot is free.");
  b.closes(b.button("noSlotAvailbeClose", no_slot.id(), 220, 220, "Close"), no_slot.id());
  gm.noSlotAvailbePanel = no_slot.id();

  GameObject& coins_alert = b.panel("notEnoughCoinsAlert", ui, 390, 250, 500, 200);
  b.label("notEnoughCoinsText", coins_alert.id(), 20, 20, 460, "Not enough coins.");
  b.closes(b.button("notEnoughCoinsClose", coins_alert.id(), 170, 140, "OK"), coins_alert.id());
  customization.notEnoughCoinsAlert = coins_alert.id();

  gm.gameOver = b.panel("gameOver", ui, 390, 250, 500, 200).id();
  gm.repairPersonPanel = b.panel("repairPersonPanel", ui, 340, 400, 600, 200).id();

  // The pause menu: its buttons on the left, the settings panel beside them.
  GameObject& pause_panel = b.panel("PausePanel", ui, 140, 80, 1000, 560);
  Button& resume = b.button("ResumeBtn", pause_panel.id(), 20, 60, "Resume");
  b.bind(resume, gm_id, "GameManager", "ResumePanel");
  b.bind(b.button("MainMenueBtn", pause_panel.id(), 20, 140, "Main menu"), gm_id, "GameManager", "MainMenue");
  b.bind(b.button("ResetGameBtn", pause_panel.id(), 20, 220, "Reset game"), gm_id, "GameManager", "ResetGame");
  b.bind(pause, gm_id, "GameManager", "PuaePanel");
  // While paused the pause button rests, so the same key (Esc, the pad's Start) reaches Resume.
  World* world = &b.w;
  const ObjectId pause_id = pause.object_id();
  const auto rest_pause = [world, pause_id](bool rest) {
    if (Button* p = world->component<Button>(pause_id)) p->interactable = !rest;
  };
  pause.on_click.add_listener([rest_pause] { rest_pause(true); });
  resume.on_click.add_listener([rest_pause] { rest_pause(false); });
  SettingsFlow& settings = *gm.object().get_component<SettingsFlow>();
  settings.pausePanel = pause_panel.id();
  build_settings_panels(b.w, settings, pause_panel.id());

  GameObject& badge = make_ui_object(b.w, "tenPercentageImage", ui, 20, 60, 80, 80);
  badge.add_component<Image>();
  // The badge tells that a seller's price can still drop by the rewarded discount.
  b.label("tenPercentageText", badge.id(), 8, 25, 70, "10% off");
  badge.set_active(false);
  gm.tenPercentageImage = badge.id();

  GameObject& slider = make_ui_object(b.w, "fillSlider", ui, 340, 100, 600, 20);
  slider.add_component<Slider>().interactable = false;
  slider.set_active(false);
  gm.fillSlider = slider.id();
}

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
      c.officeName = static_cast<OfficeName>(o);
      c.checkPoint = marker.id();
      gm.towPoints.push_back(slot.id());
    }
  }
}

void build_cars(Builder& b, GameManager& gm, const TownDef& town) {
  for (std::size_t i = 0; i < town.cars.size(); ++i) {
    const TownCarDef& def = town.cars[i];
    gm.carFirstSpawnPoint.push_back(b.place(def.name + "FirstSpawn", def.firstSpawn, {}, "StartPoint").id());
    GameObject& seller_start = b.place(def.name + "SellerStart", def.buyPoint, {});
    gm.buyerStartPoint.push_back(seller_start.id());
    gm.buyer.push_back(def.hasSeller ? b.place(def.name + "Seller", def.buyPoint, {}).id() : ObjectId{});
    gm.buyerQuestionMarkArrow.push_back(b.thing(def.name + "SellerArrow", {}, false).id());
    GameObject& point = b.place(def.name + "BuyPoint", def.buyPoint, {});
    point.add_component<CarBuyIdS>().id = static_cast<int>(i);
    point.set_active(def.hasSeller);
    gm.carBuyPoints.push_back(point.id());

    GameObject& car = b.place(def.name, def.firstSpawn, {}, "Cars");
    car.add_component<Material>().color = Vec4(def.paint, 1.0f);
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
  GameObject& repair = b.place("RepairArea", town.repairShop, {});
  b.thing("RepairMarker", repair.id()).add_component<SlotMarker>();   // first child
  b.place("RepairShopTrigger", town.repairShop, repair.id(), "RepairShop");
  gm.repairCollider = b.thing("RepairCollider", repair.id()).id();
  gm.repairAreaouterCollider = b.thing("RepairAreaOuterCollider", repair.id(), false).id();
  b.place("Outrepairarea", town.outRepairArea, {}, "Outrepairarea");
  gm.garageExitPoint = b.place("GarageExitPoint", town.garageExitPoint, {}, "GarageExitPoint").id();
  for (int i = 0; i < kWorkshopBays; ++i) {
    GameObject& bay = b.place("GarageBay" + std::to_string(i), town.repairShop, repair.id());
    bay.add_component<GargeArea>();
    gm.garageAreaPoint.push_back(bay.id());
  }
  gm.garageMaincollider = gm.garageAreaPoint.front();
  gm.liftAnchor = b.place("LiftAnchor", town.liftAnchor, {}).id();
  b.place("AuctionStart", town.auctionStart, {}, "AuctionStart");
  b.thing("Ground").tag = "Ground";
  gm.mapRoutes = b.thing("MapRoute", {}, false).id();
}

// Keys standing in for touching the on-screen action that appears beside a seller, a
// customer or a car: E presses whichever of them is shown, Esc the pause button.
void assign_shortcuts(World& world, ObjectId root) {
  struct Shortcut { const char* button; const char* input; };
  static constexpr Shortcut kShortcuts[] = {
      {"barginStartBtn", "interact"}, {"talkCustomerBtn", "interact"}, {"directenterBtn", "interact"},
      {"carEnterBtn", "interact"},    {"putsaleBtn", "interact"},      {"aftersalePutBtn", "interact"},
      {"putSaleBtn", "interact"},     {"carExitButton", "interact"},   {"PauseBtn", "pause"},
      {"ResumeBtn", "pause"},
  };
  GameObject& town = world.get(root);
  town.for_each_in_tree([&](GameObject& o) {
    for (const Shortcut& s : kShortcuts) {
      if (o.name != s.button) continue;
      if (Button* b = o.get_component<Button>()) b->shortcut = s.input;
    }
  });
}

}  // namespace

void build_town(World& world, const GameData& data) {
  GameObject& root = world.create("Town");
  root.set_active(false);
  Builder b{world, root.id()};
  GameManager& gm = b.thing("GameManager").add_component<GameManager>();
  // The flows are parts of GameManager: their members are reached under its name.
  gm.object().add_component<SettingsFlow>();
  OfficeFlow& office = gm.object().add_component<OfficeFlow>();
  SaleFlow& sale = gm.object().add_component<SaleFlow>();
  PurchaseFlow& purchase = gm.object().add_component<PurchaseFlow>();
  gm.object().add_component<DrivingFlow>();
  gm.object().add_component<TowFlow>();
  gm.carData = data.catalogue;
  office.nextOfficeBuyAmunt = data.town.nextOfficeBuyAmunt;
  CarCustomizationUI& customization = b.thing("CarCustomizationUI").add_component<CarCustomizationUI>();
  build_controllers(b, gm);
  build_interface(b, gm, office, customization);
  build_offices(b, gm, data.town);
  build_cars(b, gm, data.town);
  build_areas(b, gm, data.town);
  build_sale_panels(world, sale, data, root.id(), world.find_path("Town/Canvas")->id());
  build_purchase_panels(world, purchase);
  build_town_navigation(world, gm, data, root.id());
  if (data.townWorld) build_town_world(world, root.id(), *data.townWorld);
  if (data.driving) build_driving(world, root.id(), gm, *data.driving);
  if (data.driving) build_walking_character(world, root.id(), gm, *data.driving);
  if (data.driving) build_tow(world, root.id(), gm, data.driving->tow);
  assign_shortcuts(world, root.id());
  root.set_active(true);
}

}  // namespace dealership
