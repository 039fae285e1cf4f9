/*
 * Swaps the small and full-screen map objects by switching their active state, and resolves a tap
 * to the nearest marker. Both swaps run their hook first, so the hook still sees the old map and
 * the old is_full_screen() value.
 */
#include "platform/packages/minimap/minimap.h"

#include <limits>

#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace dealership {

void MiniMap::set_shown(ObjectId id, bool shown) {
  if (GameObject* o = world().find(id)) o->set_active(shown);
}

void MiniMap::open_full_screen() {
  if (on_open_full_screen) on_open_full_screen();
  set_shown(small_map, false);
  set_shown(full_screen_map, true);
  full_screen_ = true;
}

void MiniMap::close_full_screen() {
  if (on_close_full_screen) on_close_full_screen();
  set_shown(full_screen_map, false);
  set_shown(small_map, true);
  full_screen_ = false;
}

ObjectId MiniMap::tap_at(Vec3 world_point) {
  MapItem* best = nullptr;
  // Starts as the squared radius and then holds the best distance so far, so one comparison serves
  // both. With a radius of 15 the limit is 225, and a marker 9 m and 12 m away along the two
  // ground axes (81 + 144) still counts.
  float best_d2 = tap_radius * tap_radius;
  for (MapItem* item : world().find_components<MapItem>()) {
    if (!item->tappable || !item->enabled()) continue;
    const Vec3 d = item->object().position() - world_point;
    const float d2 = d.x * d.x + d.z * d.z;   // the map is seen from above: height does not count
    if (d2 <= best_d2) best = item, best_d2 = d2;
  }
  if (!best) return {};
  if (on_marker_tapped) on_marker_tapped(best->object());
  return best->object_id();
}

void MiniMap::describe(Describe<MiniMap>& d) {
  d.ref(MEMBER(small_map))
      .ref(MEMBER(full_screen_map))
      .computed("full_screen", [](const MiniMap& m) { return m.is_full_screen(); })
      .op(MEMBER(open_full_screen))
      .op(MEMBER(close_full_screen));
}

}  // namespace dealership
