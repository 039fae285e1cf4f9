/*
 * Runs the first-time inspection hint from enable and click events, remembering it in the save
 * store, and stops the bar fill through GameManager's PurchaseFlow on disable, doing nothing if
 * either is absent.
 */
#include "trade/inspection.h"

#include "core/game_manager.h"
#include "platform/anim/animator.h"
#include "platform/scene/world.h"
#include "platform/services/analytics.h"
#include "platform/store/save_store.h"
#include "trade/purchase_flow.h"

namespace dealership {

void firstimeinspectiuoncheck::set_hint(bool on) {
  GameObject* hint = world().find(obj);
  if (!hint) return;
  hint->set_active(on);
  if (Animator* anim = hint->get_component<Animator>()) anim->set_enabled(on);
}

void firstimeinspectiuoncheck::on_enable() {
  SaveStore& store = world().store();
  if (store.get_int(kShownKey) != 0) return;
  set_hint(true);
  // Saved as the hint appears, not on the click, so a hint the player ignores does not return at
  // the next enable or in the next run.
  store.set_int(kShownKey, 1);
  store.flush();
}

void firstimeinspectiuoncheck::click() {
  world().analytics().LogEvent("inspection_0");
  set_hint(false);
}

void firstimeinspectiuoncheck::describe(Describe<firstimeinspectiuoncheck>& d) {
  d.op(MEMBER(click)).ref(MEMBER(obj));
}

void inspectionoff::on_disable() {
  GameManager* gm = GameManager::instance;
  PurchaseFlow* purchase = gm ? gm->flow<PurchaseFlow>() : nullptr;
  // A sheet closed mid-fill must not go on filling behind the player's back.
  if (purchase) purchase->empty_inspection_bars(false);
}

}  // namespace dealership
