/*
 * Runs the mechanic's job as one sequence, started each time the component is enabled. Work walks
 * him to the car, waits while update fills the progress bar, then calls RepairShopFlow to lower
 * the lift, complete the repair and, once he is home, release the car. `refill` is the switch
 * between the sequence and update. The last step disables the component, so that enabling it again
 * starts the next job.
 */
#include "workshop/shop/repair_person.h"

#include <cmath>

#include "core/game_manager.h"
#include "core/play_modes.h"
#include "platform/anim/animator.h"
#include "platform/scene/world.h"
#include "platform/text_format.h"
#include "platform/ui/widgets.h"
#include "workshop/shop/repair_shop_flow.h"

namespace dealership {

void repairPerson::on_enable() {
  anim = object_id();
  originalPosition = object().position();
  start_sequence(Work(), "Work");
}

// A state that is already playing is left alone; step_towards calls this every frame, and
// restarting the clip each time would freeze the walk at its beginning.
void repairPerson::play(const char* state) {
  if (Animator* a = world().component<Animator>(anim)) {
    if (!a->is_in(state)) a->play(state);
  }
}

bool repairPerson::step_towards(Vec3 to) {
  GameObject& me = object();
  Vec3 gap = to - me.position();
  // Height is dropped, so he keeps his own level and a target above or below him can still be
  // reached.
  gap.y = 0.0f;
  const float distance = std::sqrt(gap.x * gap.x + gap.z * gap.z);
  if (distance <= kNear) return false;
  // Limited to the remaining distance so he cannot overshoot: at speed 2 and a frame of 0.02 s he
  // moves 0.04 m. The return above also keeps the division below away from a zero distance.
  const float step = std::min(distance, speed * static_cast<float>(world().time().delta));
  me.set_position(me.position() + gap / distance * step);
  // Yaw is measured from +z towards +x, so a gap of (1, 0, 0) turns him to 90 degrees.
  me.set_euler_angles({0.0f, glm::degrees(std::atan2(gap.x, gap.z)), 0.0f});
  play("Walk");
  return true;
}

void repairPerson::update() {
  if (!refill) return;
  Image* bar = nullptr;
  if (GameManager* gm = GameManager::instance) {
    if (RepairShopFlow* shop = gm->flow<RepairShopFlow>()) bar = world().component<Image>(shop->repairFillImage);
  }
  // At the default rate, 6.7 s of work adds 0.15 * 6.7 = 1.005, so an empty bar is just full when
  // the work ends; the limit takes off the excess.
  if (bar) bar->set_fill_amount(std::min(1.0f, bar->fill_amount + barRate * static_cast<float>(world().time().delta)));
}

Sequence repairPerson::Work() {
  while (step_towards(targetPoint)) co_await next_frame();
  co_await wait_real_seconds(kArriveWait);
  world().set_active(screDriver, true);
  play("mixamo_com");
  co_await wait_real_seconds(kToolWait);
  GameManager* gm = GameManager::instance;
  RepairShopFlow* shop = gm ? gm->flow<RepairShopFlow>() : nullptr;
  GameObject* fill = shop ? world().find(shop->repairFillImage) : nullptr;
  if (fill && fill->parent_object()) fill->parent_object()->set_active(true);
  refill = true;
  co_await wait_seconds(animLength);
  // The work is done: the car comes down and is repaired.
  if (shop) shop->lower_lift();
  if (gm) {
    // A player who is driving by now keeps the driving controls.
    if (!gm->isDriving) show_mode(world(), gm->controls, PlayMode::walking, true);
    world().set_active(gm->miniMap, true);
  }
  if (shop) {
    world().set_active(shop->repairAreaCamera, false);
    // Must come before release_lift, which clears `liftedCar`, the car this repair is meant for.
    shop->RepairAreaDemadge();
  }
  if (Image* bar = fill ? fill->get_component<Image>() : nullptr) bar->set_fill_amount(0.0f);
  refill = false;
  if (fill && fill->parent_object()) fill->parent_object()->set_active(false);
  while (step_towards(originalPosition)) co_await next_frame();
  world().set_active(screDriver, false);
  play("Idle");
  // start_lift took the tag away for the length of the job; he gets it back only when home.
  object().tag = "reapirPerson";
  if (shop) shop->release_lift();
  co_await wait_real_seconds(kHomeWait);
  object().set_local_euler_angles({0.0f, homeYaw, 0.0f});
  set_enabled(false);
}

void repairPerson::describe(Describe<repairPerson>& d) {
  d.field(MEMBER(refill))
      .ref(MEMBER(screDriver))
      .field(MEMBER(animLength))
      .field(MEMBER(speed))
      .computed("targetPoint", [](const repairPerson& p) { return format_point(p.targetPoint); })
      .computed("originalPosition", [](const repairPerson& p) { return format_point(p.originalPosition); });
}

}  // namespace dealership
