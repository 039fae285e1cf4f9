/*
 * Fits a built town with its workshop: damage components on every managed car, the repair shop,
 * and the widgets that show damage. Cars and display are linked by object id: each record stores
 * the game manager's id, and the DamageDisplay is added to that same object. The panel and canvas
 * are found by name, so they must exist before the display is built.
 */
#include "scenes/workshop_setup.h"

#include "core/game_manager.h"
#include "platform/packages/vehicle/car_damage.h"
#include "platform/scene/world.h"
#include "platform/ui/widgets.h"
#include "scenes/repair_shop_setup.h"
#include "scenes/ui_builder.h"
#include "scenes/workshop_data.h"
#include "workshop/complete_car_damage_system.h"
#include "workshop/damage_display.h"

namespace dealership {
namespace {

constexpr Vec4 kDentRed{0.78f, 0.16f, 0.12f, 0.9f};

// One damage picture: a red plate with what it says, hidden until a car's record shows it.
ObjectId damage_picture(UiBuilder& ui, const std::string& name, ObjectId parent, float y, const char* says) {
  // The plates of a set are all made at the same place and size, so two shown together would cover
  // each other.
  GameObject& plate = ui.box(name, parent, 0, y, 220, 30, kDentRed);
  ui.label(name + "Text", plate.id(), 10, 4, 200, says, 16.0f);
  plate.set_active(false);
  return plate.id();
}

struct PictureSet { ObjectId front, back, full; };
// The suffix keeps the object names of the two sets apart: "frontHalfImage" in the driving
// controls, "frontHalfImage1" in the repair set.
PictureSet picture_set(UiBuilder& ui, ObjectId parent, const std::string& suffix) {
  return {damage_picture(ui, "frontHalfImage" + suffix, parent, 0, "Front dented"),
          damage_picture(ui, "backHalfImage" + suffix, parent, 0, "Back dented"),
          damage_picture(ui, "fullBodyImage" + suffix, parent, 0, "Front and back dented")};
}

void build_display(World& w, GameManager& gm) {
  DamageDisplay& display = gm.object().add_component<DamageDisplay>();
  GameObject* canvas = w.find_any_by_name("Canvas");
  // The component is added before this test, so a town without a canvas or controls still has a
  // DamageDisplay, just with no widgets assigned. The test also guards the controls[0] uses below.
  if (!canvas || gm.controls.empty()) return;
  UiBuilder ui{w, gm.object_id(), "GameManager", {}};
  Button& button = ui.button("demadgeBtn", gm.controls[0], 870, 100, "Damage");
  // The click is bound by name to an operation on the game manager's object, so renaming
  // demadgeCheck means changing this text as well.
  ui.calls(button, "demadgeCheck");
  button.object().set_active(false);
  display.demadgeBtn = button.object_id();
  // In the driving controls: what the last hit did to the car's ends.
  GameObject& first = ui.group("DamagePictures", gm.controls[0], 20, 10, 220, 30);
  const PictureSet a = picture_set(ui, first.id(), "");
  display.frontHalfImage = a.front, display.backHalfImage = a.back, display.fullBodyImage = a.full;
  // The second set stays until a repair; the repair panel shows it.
  GameObject* big = w.find_any_by_name("repairBigPanel");
  // Without the repair panel the second set hangs directly on the canvas.
  GameObject& second = ui.group("DamagePictures1", big ? big->id() : canvas->id(), 20, 280, 220, 30);
  const PictureSet b = picture_set(ui, second.id(), "1");
  display.frontHalfImage1 = b.front, display.backHalfImage1 = b.back, display.fullBodyImage1 = b.full;
}

void give_damage_records(World& w, GameManager& gm, const DamageDef& def) {
  for (ObjectId id : gm.cars) {
    GameObject& car = w.get(id);
    car.add_component<CarDamage>().min_impact_speed = def.minImpactSpeed;
    CompleteCarDamageSystem& d = car.add_component<CompleteCarDamageSystem>();
    const std::string& damage_id = damage_id_of(def, car.name);
    // carID is set only when the definition gives an id different from the car's name; otherwise
    // the component keeps its own default.
    if (damage_id != car.name) d.carID = damage_id;
    d.savevalue = savevalue_of(car.name);
    d.demadgecall = car.id();
    // Just the id is stored, so it does no harm that the DamageDisplay is added later, in
    // build_display.
    d.display = gm.object_id();
    d.collisionCooldown = def.collisionCooldown;
    d.damageMultiplier = def.damageMultiplier;
    d.minImpactSpeed = def.minImpactSpeed;
    d.frontThreshold = def.frontThreshold;
    d.backThreshold = def.backThreshold;
    d.sideThreshold = def.sideThreshold;
    d.damageLayers = def.damageLayers;
  }
}

}  // namespace

// build_display comes last and looks up repairBigPanel by name; a panel made after it would be
// missed and the pictures would land on the canvas.
void build_workshop(World& world, ObjectId root, GameManager& gm, const WorkshopDef& def) {
  give_damage_records(world, gm, def.damage);
  build_repair_shop(world, root, gm, def.repairShop);
  build_display(world, gm);
}

}  // namespace dealership
