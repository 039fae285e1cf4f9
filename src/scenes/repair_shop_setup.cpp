/*
 * Puts together the repair bay in the scene and records the ids of what it makes in a
 * RepairShopFlow, which it adds to the GameManager's object. build_repair_shop copies the figures
 * of the RepairShopDef into that flow first, then builds the lift, the mechanic and the entrance,
 * and last the panels, which need the "Canvas". The helpers share nothing but the flow, the
 * GameManager and the world. The lift anchor, the bays and the small repair panel are looked up,
 * not made, so they have to exist before the call.
 */
#include "scenes/repair_shop_setup.h"

#include "core/game_manager.h"
#include "garage/driving_flow.h"
#include "platform/anim/animator.h"
#include "platform/scene/world.h"
#include "platform/ui/widgets.h"
#include "garage/two_car.h"
#include "scenes/trigger_volume.h"
#include "scenes/ui_builder.h"
#include "workshop/garge_area.h"
#include "workshop/shop/garge_area_trigger.h"
#include "workshop/shop/trigger_colider.h"
#include "scenes/workshop_data.h"
#include "workshop/shop/repair_person.h"
#include "workshop/shop/repair_shop_flow.h"

namespace dealership {
namespace {

constexpr Vec3 kRepairViewOffset{6.0f, 4.0f, 7.0f};   // metres from the lift: the bay's camera

// The lift stands on the floor under the anchor, which rides on it raised by liftRaise.
void build_lift(World& w, ObjectId root, GameManager& gm, RepairShopFlow& shop, const RepairShopDef& def) {
  // Without the anchor the whole helper is skipped: lifterAnim, carRePairSpec and repairAreaCamera
  // then keep the values they had.
  GameObject* anchor = w.find(gm.liftAnchor);
  if (!anchor) return;
  // The position is copied before the anchor is reparented, because everything below is placed
  // from the anchor's original spot.
  const Vec3 raised = anchor->position();
  w.create("CarLiftPosts", root).set_position({raised.x, 0.0f, raised.z});
  GameObject& lift = w.create("CarLift", root);
  lift.set_position({raised.x, 0.0f, raised.z});
  lift.add_component<Animator>().set_enabled(false);
  shop.lifterAnim = lift.id();
  anchor->set_parent(lift.id(), false);
  // The lift's origin is on the floor, so this is the anchor's height with the lift down. With the
  // anchor at 2.0 and a liftRaise of 1.5 it starts at 0.5, and a rise of 1.5 brings it back to
  // 2.0.
  anchor->set_local_position({0.0f, raised.y - def.liftRaise, 0.0f});
  anchor->set_active(false);   // shown only while a repair runs
  GameObject& sign = w.create("carRePairSpec", root);
  sign.set_position({raised.x, 0.0f, raised.z + 3.0f});
  shop.carRePairSpec = sign.id();
  GameObject& camera = w.create("repairAreaCamera", root);
  // The offset counts from the floor, not from the raised anchor: an anchor at x 10, z 20 puts the
  // camera at (16, 4, 27) whatever its height.
  camera.set_position(Vec3{raised.x, 0.0f, raised.z} + kRepairViewOffset);
  camera.set_active(false);
  shop.repairAreaCamera = camera.id();
}

void build_mechanic(World& w, ObjectId root, RepairShopFlow& shop, const RepairShopDef& def) {
  GameObject& mechanic = w.create("repairPeson", root);
  mechanic.tag = "reapirPerson";
  mechanic.set_position(def.mechanicHome.position);
  mechanic.set_euler_angles({0.0f, def.mechanicHome.yaw, 0.0f});
  mechanic.add_component<Animator>();
  // The tool is a child of the mechanic, so it moves and turns with him; its offset is in his own
  // space.
  GameObject& tool = w.create("screDriver", mechanic.id());
  tool.set_local_position({0.3f, 1.0f, 0.3f});
  tool.set_active(false);
  repairPerson& person = mechanic.add_component<repairPerson>();
  person.screDriver = tool.id();
  person.targetPoint = def.mechanicWorkPoint;
  person.speed = def.mechanicSpeed;
  person.animLength = def.workSeconds;
  person.barRate = def.barRate;
  person.carDrop = def.carDrop;
  // homeYaw is a separate figure from mechanicHome.yaw, which turned him above. Changing one in
  // the data does not change the other.
  person.homeYaw = def.homeYaw;
  // Switched off only after every field is filled, so whoever enables the component finds it ready
  // to run.
  person.set_enabled(false);
  shop.repairPeson = mechanic.id();
}

// The mechanic's panel: his offer (what he says; the price and the button for a damaged
// car) and the damage notice, one face at a time.
void build_repair_panels(UiBuilder& ui, ObjectId canvas, GameManager& gm, RepairShopFlow& shop) {
  World& w = ui.w;
  // The arrival panel comes from elsewhere and may be absent; the big panel below is built either
  // way.
  if (GameObject* arrived = w.find(gm.repairPersonPanel)) {
    ui.label("repairPersonPanelText", arrived->id(), 20, 20, 560, "The mechanic is in the bay: talk to him about the car.");
    ui.calls(ui.button("TalkMechanicBtn", arrived->id(), 220, 120, "Talk to the mechanic", 200), "RepairPersonConversationStart");
    ui.closes(ui.button("repairPersonPanelClose", arrived->id(), 440, 150, "Close", 140), arrived->id());
  }
  GameObject& big = ui.panel("repairBigPanel", canvas, 340, 150, 600, 400);
  shop.repairBigPanel = big.id();
  ui.label("repairBigPanelTitle", big.id(), 20, 16, 560, "Repair shop", 24.0f);
  shop.repairAreademadgeText = ui.label("repairAreademadgeText", big.id(), 20, 60, 560).object_id();
  // The notice and the offer take the same rectangle and both start hidden. Showing one means
  // hiding the other, or their texts overlap.
  GameObject& notice = ui.group("putAreademageThing", big.id(), 0, 100, 600, 220, false);
  ui.label("noticeText", notice.id(), 20, 0, 560, "Damage lowers the car's market value until it is repaired.");
  shop.putAreademageThing = notice.id();
  GameObject& offer = ui.group("repairReademadgeThing", big.id(), 0, 100, 600, 220, false);
  shop.repairReademadgeThing = offer.id();
  // Creation order sets the child positions noted on these two groups, so a new child of the offer
  // belongs after them.
  GameObject& says = ui.group("mechanicSays", offer.id(), 0, 0, 600, 60);   // child 0
  ui.label("mechanicSaysText", says.id(), 20, 0, 560, "Mechanic: I had a look at your car.");
  GameObject& price = ui.group("repairOffer", offer.id(), 0, 60, 600, 160);  // child 1
  ui.label("repairPriceCaption", price.id(), 20, 0, 200, "Repair price");
  ui.label("CoinsCaption", price.id(), 220, 0, 60, "Coins");
  shop.repairamountText = ui.label("repairamountText", price.id(), 290, 0, 200).object_id();
  // The operation is bound by its text on the builder's target, so renaming the method means
  // changing this string too.
  ui.calls(ui.button("RePairCarBtn", price.id(), 20, 50, "Repair on the lift", 200), "RePairCar");
  ui.calls(ui.button("repairBigPanelClose", big.id(), 440, 350, "Close", 140), "CloseRepairPanel");
  // The progress bar of the mechanic's work, at the top of the view.
  GameObject& bar = ui.box("repairBar", canvas, 440, 90, 400, 24, {0.1f, 0.12f, 0.16f, 0.85f});
  // The bar hangs on the canvas and not on the big panel, so it can stay in view when that panel
  // is closed.
  bar.set_active(false);
  // The fill leaves a margin of 2 on each side: 2 + 396 + 2 = 400 across and 2 + 20 + 2 = 24 down.
  GameObject& fill = ui.box("repairFillImage", bar.id(), 2, 2, 396, 20, {0.3f, 0.75f, 0.35f, 1.0f});
  Image& image = *fill.get_component<Image>();
  image.filled = true;
  image.fill_amount = 0.0f;
  shop.repairFillImage = fill.id();
}

// The quick repair: the damage button opens the small panel, whose offer shows a second later.
void build_quick_repair(UiBuilder& ui, GameManager& gm, RepairShopFlow& shop, const RepairShopDef& def) {
  World& w = ui.w;
  DrivingFlow* driving = gm.flow<DrivingFlow>();
  GameObject* panel = driving ? w.find(driving->repairsmallPanel) : nullptr;
  // With no DrivingFlow or no small panel there is no quick repair, and gamePlayrepairBtn stays
  // unset.
  if (!panel) return;
  // The panel was made elsewhere with its own size; it is refitted here to the 400 by 190 of the
  // offer group placed in it.
  if (RectTransform* rect = panel->get_component<RectTransform>()) {
    rect->x = 440, rect->y = 250, rect->width = 400, rect->height = 190;
  }
  GameObject& offer = ui.group("repairsmallOffer", panel->id(), 0, 0, 400, 190, false);   // child 0
  ui.label("repairsmallText", offer.id(), 20, 16, 360, "Repair the car here, whatever the damage:");
  // The price becomes fixed text here. It matches the flow's quickRepairPrice because both come
  // from the same def, but it does not follow a later change of that field.
  ui.label("repairsmallPrice", offer.id(), 20, 46, 360, std::to_string(def.quickRepairPrice) + " coins");
  Button& repair = ui.button("gamePlayrepairBtn", offer.id(), 20, 90, "Repair now");
  ui.calls(repair, "RepairDemadgeInGamePlay");
  shop.gamePlayrepairBtn = repair.object_id();
  ui.calls(ui.button("repairsmallDetails", offer.id(), 200, 90, "Value"), "showFullrepairPanel");
  ui.closes(ui.button("repairsmallClose", offer.id(), 200, 140, "Close"), panel->id());
}

// The workshop's entrance: an object named "RepairShop" with its own trigger and bay,
// apart from the repair bay's arrival area (tagged "RepairShop"), so the two never
// fire from one volume.
void build_entrance(World& w, ObjectId root, GameManager& gm, const RepairShopDef& def) {
  GameObject& entrance = w.create(TriggerColider::kWorkshop, root);
  entrance.set_position(def.entrance.pose.position);
  entrance.set_euler_angles({0.0f, def.entrance.pose.yaw, 0.0f});
  add_trigger_volume(entrance, def.entrance.size);
  entrance.add_component<GargeArea>().garageSlotFill = TriggerColider::kEntranceSlotFill;
  TriggerColider& trigger = entrance.add_component<TriggerColider>();
  // The player's point hangs on the root, not on the entrance, so moving or turning the entrance
  // later leaves it where it is.
  GameObject& point = w.create("RepairShopPlayerPoint", root);
  point.set_position(def.playerPoint.position);
  point.set_euler_angles({0.0f, def.playerPoint.yaw, 0.0f});
  trigger.playerPoint = point.id();
  // The workshop's exit opens the entrance again and frees its bay (garage/car_buy_check.cpp).
  for (TwoCar* two : w.find_components<TwoCar>()) two->customizationBoxCollider = entrance.id();
  gm.garageMaincollider = entrance.id();
}

}  // namespace

// Call it once per GameManager, since each call adds another RepairShopFlow. The flow's figures
// are set before the helpers run, and they store their object ids in the same flow.
void build_repair_shop(World& world, ObjectId root, GameManager& gm, const RepairShopDef& def) {
  RepairShopFlow& shop = gm.object().add_component<RepairShopFlow>();
  shop.quickRepairPrice = def.quickRepairPrice;
  shop.quickRepairFrom = def.quickRepairFrom;
  shop.smallPanelDelay = def.smallPanelDelay;
  shop.liftRaise = def.liftRaise;
  shop.liftSpeed = def.liftSpeed;
  build_lift(world, root, gm, shop, def);
  build_mechanic(world, root, shop, def);
  build_entrance(world, root, gm, def);
  for (ObjectId bay : gm.garageAreaPoint) world.get(bay).add_component<GargeAreaTrigger>();
  GameObject* canvas = world.find_any_by_name("Canvas");
  // A world without a "Canvas" still gets its lift, mechanic, entrance and bay triggers; only the
  // panels are left out.
  if (!canvas) return;
  UiBuilder ui{world, gm.object_id(), "GameManager", {}};
  build_repair_panels(ui, canvas->id(), gm, shop);
  build_quick_repair(ui, gm, shop, def);
}

}  // namespace dealership
