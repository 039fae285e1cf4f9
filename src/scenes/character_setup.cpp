#include "scenes/character_setup.h"

#include "core/game_manager.h"
#include "garage/driving_flow.h"
#include "garage/v_car_enter_exit.h"
#include "platform/anim/animator.h"
#include "platform/packages/character/third_person_character.h"
#include "platform/packages/driver/avatar_driver.h"
#include "platform/packages/minimap/minimap.h"
#include "platform/packages/weather/weather_system.h"
#include "platform/physics/collider.h"
#include "platform/scene/world.h"
#include "scenes/driving_data.h"

namespace dealership {
namespace {

constexpr const char* kCharacterName = "Character";   // scripts and tests place it by name
constexpr float kCharacterRadius = 0.35f;              // metres
constexpr Vec3 kBuyPointSize{2.5f, 2.0f, 2.5f};        // metres: the seller is met in here
constexpr std::size_t kWalkingMode = 1;                // playModes: driving, walking

// Parts that only the wheel switches on.
template <class T>
void add_off(GameObject& o) {
  o.add_component<T>().set_enabled(false);
}

void give_buy_points_volumes(World& w, const GameManager& gm) {
  for (ObjectId id : gm.carBuyPoints) {
    GameObject* point = w.find(id);
    if (!point) continue;
    BoxCollider& box = point->add_component<BoxCollider>();
    box.is_trigger = true;
    box.size = kBuyPointSize;
    box.center = {0.0f, kBuyPointSize.y / 2.0f, 0.0f};
  }
}

}  // namespace

void build_walking_character(World& world, ObjectId root, GameManager& gm, const DrivingDef& def) {
  ThirdPersonCharacter& walker = make_walking_character(
      world, {.name = kCharacterName, .radius = kCharacterRadius, .position = def.character.position,
              .yaw = def.character.yaw});
  GameObject& character = walker.object();
  character.set_parent(root);
  // The camera rig belongs to walking: hidden with the walking mode while driving.
  GameObject& rig = world.get(walker.camera_rig);
  rig.set_parent(gm.playModes.size() > kWalkingMode ? gm.playModes[kWalkingMode] : root);

  character.add_component<Animator>();
  add_off<AvatarDriver>(character);
  add_off<DrivingPoseController>(character);
  add_off<DriverVehicleReference>(character);
  VCarEnterExit& v = character.add_component<VCarEnterExit>();   // after the controller: it takes it
  v.animator = character.id();
  DrivingFlow& driving = *gm.flow<DrivingFlow>();
  driving.carEnterExit = character.id();
  driving.playerCamera1 = rig.id();
  if (WeatherSystem* weather = world.component<WeatherSystem>(gm.weatherSystem)) weather->set_render_camera(rig.id());
  // The small map follows the walker until the first drive.
  character.add_component<MapItem>().icon = "player";
  character.add_component<MapCamera>();
  // Looked up by name: the town is still switched off while it is built.
  GameObject* map = world.find_any_by_name("MiniMap");
  if (MiniMap* minimap = map ? map->get_component<MiniMap>() : nullptr) minimap->show_camera(character.id());
  gm.set_route_start(character.id());
  give_buy_points_volumes(world, gm);
}

}  // namespace dealership
