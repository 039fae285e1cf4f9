// Customers for listed cars: the arrival pass and the contacts with waiting customers.
#include "core/car_lists.h"
#include "core/game_manager.h"
#include "garage/car_put_sale_id.h"
#include "garage/car_records.h"
#include "garage/slots.h"
#include "platform/scene/world.h"
#include "platform/services/log.h"
#include "platform/services/random.h"
#include "platform/store/save_store.h"
#include "platform/text_format.h"
#include "trade/purchaser_ai.h"
#include "trade/sale_flow.h"
#include "trade/sale_ui.h"

namespace dealership {
namespace {

constexpr const char* kPassName = "CustomerSpawn";

// The stand point of a car: the one registered when it was parked, else the first
// child of the slot that holds it (after a restart no car has driven in yet), open or
// locked (slots::holding asks only open slots).
ObjectId stand_point(GameManager& gm, int i) {
  // A registered id counts only while its object still exists; otherwise the slots are searched
  // again.
  if (const ObjectId known = car_entry(gm.customerMovePoint, i); gm.world().find(known)) return known;
  const auto at = static_cast<std::size_t>(i);
  for (std::size_t s = 0; s < gm.towPoints.size(); ++s) {
    const CarPutSaleID* slot = slots::at(gm, s);
    // Only an equipped slot that holds car i will do; a slot without a child is passed over and
    // the search goes on.
    if (!slot || !slot->equipSlot || slot->equippedCarID1 != i) continue;
    if (GameObject* first = slot->object().child(0)) {
      // The found point is stored under the car's index, so the next call takes the short way
      // above. The list may be shorter than the car list and is grown first.
      if (gm.customerMovePoint.size() <= at) gm.customerMovePoint.resize(at + 1);
      gm.customerMovePoint[at] = first->id();
      return first->id();
    }
  }
  return {};
}

}  // namespace

// Starts with no car marked as served, so each car on sale can get a customer in the first pass.
void SaleFlow::start() {
  customerSpawned.assign(manager().carData.totallCarList.size(), false);
  CustomerSpawn();
}

void SaleFlow::CustomerSpawn() { start_sequence(customer_pass(), kPassName); }

// Waits first, then gives each car on sale that has no mark one try at a customer. Everything is
// read after the wait, so cars listed or sold in the meantime are seen as they are now.
Sequence SaleFlow::customer_pass() {
  co_await wait_real_seconds(kArrivalDelay);
  GameManager& gm = manager();
  const int count = static_cast<int>(gm.carData.totallCarList.size());
  // Grows the marks to match the car list without touching those already set; the loop below
  // indexes them by car.
  if (customerSpawned.size() < static_cast<std::size_t>(count)) customerSpawned.resize(count, false);
  bool missed = false;
  for (int i = 0; i < count; ++i) {
    if (!car_records::on_sale(gm, i) || customerSpawned[static_cast<std::size_t>(i)]) continue;
    if (spawn_customer(i)) {
      customerSpawned[static_cast<std::size_t>(i)] = true;
    } else {
      missed = true;
    }
  }
  // A listed car the pass could not serve is tried again by a later pass.
  if (missed) CustomerSpawn();
}

// Returns true only once a customer is on its way. Nearly all checks come before the copy is made,
// so a skipped car leaves nothing behind in the world.
bool SaleFlow::spawn_customer(int i) {
  GameManager& gm = manager();
  World& w = world();
  const std::string car = gm.car(i).carName;
  // Logs the reason and returns false, which customer_pass takes as a missed car.
  auto skip = [&](const std::string& why) {
    w.log().warning("CustomerSpawn: " + car + ": " + why + "; trying again later");
    return false;
  };
  if (customer.empty()) return skip("no customer templates");
  if (npcPercentageValue.size() <= static_cast<std::size_t>(kRaiseTable) ||
      npcPercentageValue[kFirstOfferTable].saleBuyerOfferPercentage.empty() ||
      npcPercentageValue[kRaiseTable].saleBuyerOfferPercentage.empty()) {
    return skip("no offer tables");
  }
  const ObjectId point = stand_point(gm, i);
  const GameObject* point_object = w.find(point);
  // The slot is read from the stand point's direct parent, so a point nested deeper in the slot is
  // refused.
  const CarPutSaleID* slot = point_object && point_object->parent_object()
                                 ? point_object->parent_object()->get_component<CarPutSaleID>()
                                 : nullptr;
  if (!slot) return skip("no stand point");
  // The slot's office picks the entrance: office1 uses the first, any other value the second.
  const ObjectId entrance = slot->officeName == OfficeName::office1 ? customerSapwnaPoint : customerSapwnaPoint1;
  const GameObject* at = w.find(entrance);
  if (!at) return skip("no customer entrance");
  const std::string& figure = customer[static_cast<std::size_t>(w.random().range(0, static_cast<int>(customer.size())))];
  if (!w.has_template(figure)) return skip("no customer template " + figure);
  const ObjectId copy = w.instantiate(figure, entrance, at->position(), at->rotation());
  PurchaserAI* ai = w.component<PurchaserAI>(copy);
  if (!ai) {
    // That the template carries a PurchaserAI shows only on the copy, so a copy without one has to
    // be removed again.
    w.destroy(copy);
    return skip("template " + figure + " has no PurchaserAI");
  }
  // The customer is given this very car, whatever the method's name suggests, and has it before
  // being switched on.
  ai->MoveToRandomCar(i);
  w.get(copy).set_active(true);
  return true;
}

// Sends off every customer of this car and clears its mark, so a later pass may send a new one if
// the car is on sale then. Starting that pass is left to others.
void SaleFlow::send_customers_home(int car) {
  for (PurchaserAI* ai : world().find_components<PurchaserAI>()) {
    if (ai->id == car) ai->BackToHome();
  }
  if (car >= 0 && static_cast<std::size_t>(car) < customerSpawned.size()) {
    customerSpawned[static_cast<std::size_t>(car)] = false;
  }
  // The button goes only if it was offering this car; a contact for another car stays.
  if (customerTalkid == car) {
    customerTalkid = -1;
    world().set_active(talkCustomerBtn, false);
  }
}

void SaleFlow::CustomerContact(int id) {
  GameManager& gm = manager();
  // An open conversation keeps its car: other customers wait their turn.
  if (talk_open() || !gm.carData.valid_index(id)) return;
  // All three indexes name the same car from here on. While no conversation is open, a newer
  // contact simply takes over from an earlier one.
  customerTalkid = id;
  gm.carEnterId = id;
  gm._putSaleIndex = id;
  world().set_active(talkCustomerBtn, true);
}

void SaleFlow::CustomerContactEnd(int id) {
  // A late end from a replaced customer is ignored: if car 5 took over from car 2, the end for 2
  // leaves the button on. During a conversation the contact is kept as well.
  if (customerTalkid != id || talk_open()) return;
  customerTalkid = -1;
  world().set_active(talkCustomerBtn, false);
}

}  // namespace dealership
