/*
 * Filters a body's contacts by closing speed and keeps the latest one that passes, for listeners
 * and for scripts reading the described fields.
 */
#include "garage/car_impact.h"

#include "platform/scene/world.h"

namespace dealership {

void CarImpact::on_collision_enter(const Collision& collision) {
  const float speed = collision.impact_speed();
  if (speed < minImpactSpeed) return;
  lastImpactSpeed = speed;
  const GameObject* other = world().find(collision.other);
  lastImpactWith = other ? other->name : std::string{};
  lastCollision = collision;
  ++impactCount;
  // Invoked last, so a listener reading the fields or the count already finds this impact in them.
  onImpact.invoke(world(), speed);
}

void CarImpact::describe(Describe<CarImpact>& d) {
  d.field(MEMBER(minImpactSpeed))
      .field(MEMBER(impactCount))
      .field(MEMBER(lastImpactWith))
      // Whole m/s: what a player (and a script) can tell apart.
      .computed("lastImpactSpeed", [](const CarImpact& c) { return static_cast<int>(c.lastImpactSpeed + 0.5f); });
}

}  // namespace dealership
