/*
 * Sells the second office and shows whether it is still for sale. The slots' own unlockSlot flags
 * are the only record of the purchase here: start and BuyNextOffice both collect the locked slots,
 * and an empty list means it was bought.
 */
#include "garage/office_flow.h"

#include <cstdint>

#include "core/car_keys.h"
#include "core/game_manager.h"
#include "core/money.h"
#include "garage/car_put_sale_id.h"
#include "garage/slots.h"
#include "platform/scene/world.h"
#include "platform/store/save_store.h"
#include "platform/ui/widgets.h"
#include "workshop/car_customization_ui.h"

namespace dealership {

GameManager& OfficeFlow::gm() { return GameManager::of(*this); }

void OfficeFlow::start() {
  show_offer(!locked_slots().empty());
  start_sequence(UnLockChec(), "UnLockChec");
}

Sequence OfficeFlow::UnLockChec() {
  // The label is read from the slot only after this wait, so it shows the slot's state at that
  // moment.
  co_await wait_real_seconds(kUnlockLabelDelay);
  const CarPutSaleID* first = slots::at(gm(), kSecondOfficeFirstSlot);
  set_label(world(), showRoomText, first && first->unlockSlot ? "OPENED" : "LOCKED");
}

void OfficeFlow::BuyNextOffice() {
  const std::vector<CarPutSaleID*> locked = locked_slots();
  // Coins matter only while something is locked; a player who already owns the office never sees
  // the shortage message.
  if (!locked.empty() && world().store().get_int(keys::Coins) < nextOfficeBuyAmunt) {
    if (CarCustomizationUI::instance) CarCustomizationUI::instance->ShowNotEnoughCoins();
    return;
  }
  show_opened();
  // Already bought: a second press must not charge again.
  if (locked.empty()) return;
  charge_and_open(locked);
}

std::vector<CarPutSaleID*> OfficeFlow::locked_slots() {
  std::vector<CarPutSaleID*> locked;
  for (std::size_t i = 0; i < gm().towPoints.size(); ++i) {
    // Positions without a slot are skipped and do not count as locked.
    if (CarPutSaleID* slot = slots::at(gm(), i); slot && !slot->unlockSlot) locked.push_back(slot);
  }
  return locked;
}

void OfficeFlow::show_offer(bool locked) { world().set_active(officeOfferBtn, locked); }

void OfficeFlow::show_opened() {
  set_label(world(), showRoomText, "OPENED");
  world().set_active(gm().noSlotAvailbePanel, false);
  world().set_active(newOfficeAlert, false);
}

void OfficeFlow::charge_and_open(const std::vector<CarPutSaleID*>& locked) {
  SaveStore& store = world().store();
  // Widened to 64 bits before the sign changes, so the negation cannot overflow.
  money::add_coins(store, -std::int64_t{nextOfficeBuyAmunt});
  gm().UpdateAmount(0);
  for (CarPutSaleID* slot : locked) slot->Unlock();
  show_offer(false);
}

void OfficeFlow::describe(Describe<OfficeFlow>& d) {
  d.part_of("GameManager")
      .op(MEMBER(BuyNextOffice))
      .field(MEMBER(nextOfficeBuyAmunt))
      .ref(MEMBER(showRoomText))
      .ref(MEMBER(newOfficeAlert))
      .ref(MEMBER(officeOfferBtn));
}

}  // namespace dealership
