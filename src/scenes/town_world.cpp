/*
 * Creates one object per piece of the town's scenery under a common holder, in data order, with a
 * collider where the kind is solid.
 */
#include "scenes/town_world.h"

#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/scene/world.h"
#include "scenes/town_world_data.h"

namespace dealership {

ObjectId build_town_world(World& world, ObjectId parent, const TownWorldDef& def) {
  GameObject& holder = world.create("TownWorld", parent);
  std::vector<int> counts(world_piece_kinds().size(), 0);
  for (const WorldPieceDef& piece : def.pieces) {
    const WorldPieceKindDef& kind = world_piece_kind(piece.kind);
    // Numbers run separately per kind: road, building, road become Road_0, Building_0, Road_1.
    int& n = counts[static_cast<std::size_t>(piece.kind)];
    GameObject& o = world.create(std::string(kind.object_word) + "_" + std::to_string(n++), holder.id());
    o.set_local_position(piece.position);
    o.set_local_scale(piece.size);
    o.set_euler_angles({0.0f, piece.yaw, 0.0f});
    if (!kind.solid) continue;
    BoxCollider& box = o.add_component<BoxCollider>();
    // Given in unit space and scaled with the object: a tree of size (3, 3, 3) gets a trunk box
    // 1.2 m wide and 6 m high.
    box.center = kind.collider_center;
    box.size = kind.collider_size;
  }
  return holder.id();
}

}  // namespace dealership
