/*
 * Buys the second office with one coin too few, with exactly the price, and again once all is
 * open, checking coins, slots and saved keys each time.
 */
#include <gtest/gtest.h>

#include "garage/office_flow.h"
#include "scenes/town_fixture.h"
#include "workshop/car_customization_ui.h"

namespace dealership {
namespace {

using testing::Town;

TEST(OfficeFlow, SecondOfficeChargesOnceAndOnlyWithEnoughCoins) {
  Town town;
  OfficeFlow& office = town.flow<OfficeFlow>();
  const int price = office.nextOfficeBuyAmunt;
  town.store().set_int("Coins", price - 1);
  office.BuyNextOffice();
  EXPECT_TRUE(town.shown(CarCustomizationUI::instance->notEnoughCoinsAlert));
  EXPECT_EQ(town.store().get_int("Coins"), price - 1);
  // Slots 0 to 2 belong to the first office, so slot 3 is the first one this purchase would open.
  EXPECT_FALSE(town.slot(3).unlockSlot);

  town.store().set_int("Coins", price);
  office.BuyNextOffice();
  EXPECT_EQ(town.store().get_int("Coins"), 0) << "a balance equal to the price is enough";
  EXPECT_EQ(town.text(office.showRoomText), "OPENED");
  for (std::size_t i = 0; i < town.gm().towPoints.size(); ++i) {
    EXPECT_TRUE(town.slot(i).unlockSlot);
    // The unlock is also saved, so that it can outlast the scene.
    EXPECT_EQ(town.store().get_int(town.slot(i).saveSlot), 1);
  }
  town.store().set_int("Coins", price);
  office.BuyNextOffice();
  EXPECT_EQ(town.store().get_int("Coins"), price) << "nothing left to open: nothing charged";
}

}  // namespace
}  // namespace dealership
