/*
 * Loads three settings from the store and passes each to the system that uses it.
 */
#include "menu/saved_settings.h"

#include "menu/main_menue.h"
#include "menu/settings_keys.h"
#include "platform/scene/world.h"
#include "platform/services/audio.h"
#include "platform/store/save_store.h"

namespace dealership {

void apply_saved_settings(World& world) {
  const SaveStore& store = world.store();
  // A stored value outside 0..3 leaves the input mode as it was.
  select_mobile_input(world, store.get_int(keys::MobileControls, 0));
  world.graphics().set_quality_level(store.get_int(keys::SetQuality, MainMenue::kDefaultQuality));
  world.audio().set_master_volume(store.get_float(keys::MasterVolume, MainMenue::kDefaultVolume));
}

}  // namespace dealership
