/*
 * Ties one seller's spot to the car with the same `id`. Enabling shows the arrow and badge for a
 * car the dealer does not own, and start hides the seller and this object once the car is owned or
 * gone for good. After that the trigger does the work, and the tag of what enters decides between
 * a meeting and a first saved place.
 */
#include "garage/car_buy_ids.h"

#include "core/car_keys.h"
#include "core/car_lists.h"
#include "core/game_manager.h"
#include "garage/car_buy_check.h"
#include "garage/car_records.h"
#include "garage/seller_talk.h"
#include "platform/scene/world.h"
#include "platform/store/save_store.h"

namespace dealership {

void CarBuyIdS::on_enable() {
  GameManager* gm = GameManager::instance;
  if (!gm || car_records::owned(*gm, id)) return;
  if (GameObject* arrow = world().find(car_entry(gm->buyerQuestionMarkArrow, id))) arrow->set_active(true);
  if (GameObject* badge = world().find(gm->tenPercentageImage)) badge->set_active(true);
}

void CarBuyIdS::start() {
  GameManager* gm = GameManager::instance;
  // The dealer's car, or one gone for good: its seller has nothing to sell.
  if (!gm || !(car_records::owned(*gm, id) || car_records::gone_for_good(*gm, id))) return;
  if (GameObject* seller = world().find(car_entry(gm->buyer, id))) seller->set_active(false);
  object().set_active(false);
}

void CarBuyIdS::IntractionWithUser() {
  if (GameManager* gm = GameManager::instance) {
    if (SellerTalk* talk = SellerTalk::beside(*gm)) talk->StartCommunication(id);
  }
}

void CarBuyIdS::on_trigger_enter(GameObject& other) {
  if (other.tag == "Character") {
    GameManager* gm = GameManager::instance;
    if (GameObject* seller = gm ? world().find(car_entry(gm->buyer, id)) : nullptr) {
      Vec3 facing = other.position() - seller->position();
      facing.y = 0.0f;
      // Straight above or below the seller there is no horizontal direction, so the old rotation
      // stays.
      if (glm::length(facing) > 1e-4f) {
        // Yaw runs from +z towards +x, hence x first: a facing of (3, 0, 0) gives 90 degrees.
        const float yaw = glm::degrees(std::atan2(facing.x, facing.z));
        seller->set_euler_angles({0.0f, yaw, 0.0f});
      }
    }
    onClick.invoke(world());
  } else if (other.tag == "Cars") {
    CarBuyCheck* car = other.get_component<CarBuyCheck>();
    // The position key marks a saved place, so later entries never overwrite it.
    if (car && !world().store().has_key(car->positionx)) {
      car->SavePose(object().position(), object().euler_angles());
      world().store().flush();
    }
  }
}

void CarBuyIdS::on_trigger_exit(GameObject&) { exitClick.invoke(world()); }

void CarBuyIdS::describe(Describe<CarBuyIdS>& d) {
  d.op(MEMBER(IntractionWithUser)).field(MEMBER(id));
}

}  // namespace dealership
