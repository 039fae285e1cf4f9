// OfficeFlow: the second office, a part of GameManager (published.h): it sits on the
// GameManager object and its members are reached as GameManager's.
//
// Offers: BuyNextOffice (charges nextOfficeBuyAmunt once and opens every locked slot),
// the office label `showRoomText` ("LOCKED" or "OPENED", set 2 real seconds after
// start), the offer panel `newOfficeAlert` and the button of the no-slot notice that
// opens it, shown exactly while the second office is locked (a player at full slots
// always has the way to more of them).
// Does not offer: the slots themselves (CarPutSaleID, slots.h).
#pragma once

#include <cstddef>
#include <vector>

#include "platform/scene/object.h"

namespace dealership {

class CarPutSaleID;
class GameManager;

class OfficeFlow final : public Component {
  DEALERSHIP_COMPONENT(OfficeFlow)
 public:
  int nextOfficeBuyAmunt = 0;   // coins
  ObjectId showRoomText;        // the second office's state
  ObjectId newOfficeAlert;      // the offer to buy it
  ObjectId officeOfferBtn;      // on the no-slot notice: opens newOfficeAlert

  static constexpr std::size_t kSecondOfficeFirstSlot = 3;   // towPoints position
  static constexpr double kUnlockLabelDelay = 2.0;           // real seconds

  // Buys the second office: charges nextOfficeBuyAmunt once and opens every locked slot.
  void BuyNextOffice();

  static void describe(Describe<OfficeFlow>& d);

 protected:
  void start() override;

 private:
  GameManager& gm();
  Sequence UnLockChec();
  std::vector<CarPutSaleID*> locked_slots();
  void show_offer(bool locked);
  void show_opened();
  void charge_and_open(const std::vector<CarPutSaleID*>& locked);
};

}  // namespace dealership
