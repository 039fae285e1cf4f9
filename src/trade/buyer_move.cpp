#include "trade/buyer_move.h"

#include "platform/anim/animator.h"
#include "platform/nav/nav_agent.h"
#include "platform/scene/world.h"
#include "trade/figure_walk.h"

namespace dealership {

void BuyerMove::on_enable() {
  anim = object().get_component<Animator>();
  nav = object().get_component<NavAgent>();
  if (!nav) return;
  // The seller may have been put back at its start point since its last walk: a
  // kept path would lead it straight across the town from there.
  nav->reset_path();
  nav->set_enabled(true);
}

void BuyerMove::update() {
  const GameObject* target = world().find(movePoint);
  if (!target) {
    // Nowhere to walk to: the seller just leaves.
    set_enabled(false);
    object().set_active(false);
    return;
  }
  if (nav) nav->set_destination(target->position());
  if (glm::distance(object().position(), target->position()) < kArrival) {
    set_enabled(false);
    object().set_active(false);
    return;
  }
  figure_walk::play(anim, "Walk");
  figure_walk::face(object(), target->position());
}

void BuyerMove::describe(Describe<BuyerMove>& d) {
  d.ref(MEMBER(movePoint)).computed("walking", [](const BuyerMove& b) { return b.enabled(); });
}

}  // namespace dealership
