/*
 * Keeps the town scene's shared state going: start sets walking mode and paints the money labels,
 * and each update runs four checks that return early unless armed. The money displays read the
 * store and ignore their arguments, so a caller must write the new balance before asking for a
 * refresh. Going to the menu, pausing the application and quitting all store the tutorial keys
 * through one method, while a reset wipes the save between two scenes.
 */
#include "core/game_manager.h"

#include <cassert>

#include "core/auction_lot.h"
#include "core/car_keys.h"
#include "core/play_modes.h"
#include "core/sound_manager.h"
#include "platform/scene/world.h"
#include "platform/services/audio.h"
#include "platform/store/save_store.h"
#include "platform/ui/widgets.h"
#include "progression/achievement_manager.h"
#include "workshop/garge_area.h"

namespace dealership {

// For parts that must sit on this object, as the result is dereferenced. A part that may sit
// elsewhere calls beside and tests for null.
GameManager& GameManager::of(const Component& part) {
  GameManager* controller = beside(part);
  assert(controller && "a flow of GameManager sits on the GameManager object");
  return *controller;
}

// The index must be from 0 to size - 1, so an idle lifterCar of -1 must not be passed. The
// reference points into the catalogue's vector and does not survive a resize of it.
CarData& GameManager::car(int id) {
  assert(carData.valid_index(id) && "car index outside the catalogue");
  return carData.totallCarList[static_cast<std::size_t>(id)];
}

// --- lifecycle -----------------------------------------------------------------------

void GameManager::awake() {
  // The first controller to wake keeps the place; a second one does not replace it, and on_destroy
  // clears only its own registration.
  if (!instance) instance = this;
}

void GameManager::on_destroy() {
  // Cleared so the controller of a reloaded scene registers instead of a dangling one.
  if (instance == this) instance = nullptr;
}

void GameManager::on_enable() {
  // Cars start unlisted and outside the repair area each time the controller is enabled; other
  // memory fields, such as salePrise, keep their values.
  for (CarData& c : carData.totallCarList) {
    c.putOnSale = false;
    c.removefromSaleArea = false;
    c.repairArea = false;
  }
}

void GameManager::start() {
  world().time().vsync_count = 0;
  switch_mode(world(), playModes, PlayMode::walking);
  UpdateAmount(0);
  UpdateDiamond(world().store().get_float(keys::Diamond));
  start_sequence(carSpawnDealy(), "carSpawnDealy");
}

// Shows one more car per run, not the whole list: with carSpawnCount 0 and three cars, cars[1]
// appears after half a second and the sequence ends.
Sequence GameManager::carSpawnDealy() {
  // The size is cast before the subtraction, so an empty list gives -1 and returns; unsigned
  // arithmetic would wrap to a huge number. With two cars and a count of 0 the test is 0 >= 1, so
  // the increment below reaches index 1, the last valid one.
  if (carSpawnCount >= static_cast<int>(cars.size()) - 1) co_return;
  co_await wait_real_seconds(kCarSpawnDelay);
  ++carSpawnCount;
  world().set_active(cars[static_cast<std::size_t>(carSpawnCount)], true);
}

// --- per frame -------------------------------------------------------------------------

void GameManager::update() {
  auction_countdown();
  garage_milestone();
  lift();
  route_arrival();
}

void GameManager::auction_countdown() {
  // aibid holds the bar where it is without resetting it; filling goes on from the same value once
  // it is cleared.
  if (!timerstart || aibid) return;
  Slider* bar = world().component<Slider>(fillSlider);
  if (!bar) return;
  bar->object().set_active(true);
  // A 0.02 s frame adds 0.004, so about 250 such frames fill the bar.
  bar->set_value_silently(bar->value() + kAuctionBarRate * static_cast<float>(world().time().delta));
  if (bar->value() < 1.0f) return;
  // The bar filled: the lot goes to whoever bid last, then the next car or the panel.
  timerstart = false;
  // timerstart is already false here, so if CloseLot sets it for a next lot, the value stands.
  // Clearing it after the call would stop that lot's bar.
  if (AuctionLot* lot = AuctionLot::beside(*this)) lot->CloseLot();
  // Emptied so the next lot counts from zero. If timerstart was set again, the next update shows
  // the bar once more.
  bar->set_value_silently(0.0f);
  bar->object().set_active(false);
}

void GameManager::garage_milestone() {
  AchievementManager* achievements = AchievementManager::Instance;
  // A garageCount other than 0 means the milestone was already reached, and the bays are no longer
  // counted.
  if (!achievements || achievements->garageCount != 0) return;
  // Recounted from zero each frame, so a bay that empties lowers the number again.
  filledSlots = 0;
  for (ObjectId bay : garageAreaPoint) {
    if (const GargeArea* area = world().component<GargeArea>(bay); area && area->equipSlot) ++filledSlots;
  }
  if (filledSlots == kFullGarage) {
    // Set before the check so that the achievements see the new count; it also ends the counting
    // on later frames.
    achievements->garageCount = kFullGarage;
    achievements->CheckAchievements();
  }
}

void GameManager::lift() {
  // The car paid for, not the one at hand: the player may have walked past another since.
  if (!lifter || !carData.valid_index(lifterCar)) return;
  GameObject* anchor = world().find(liftAnchor);
  // valid_index only covers the catalogue; the scene's cars are a separate list that may be
  // shorter, hence this second bound.
  GameObject* lifted = static_cast<std::size_t>(lifterCar) < cars.size()
                           ? world().find(cars[static_cast<std::size_t>(lifterCar)])
                           : nullptr;
  if (!anchor || !lifted) return;
  Vec3 p = lifted->position();
  // Only the height follows the anchor; the car keeps its own x and z.
  p.y = anchor->position().y;
  lifted->set_position(p);
}

void GameManager::set_route_start(ObjectId travelling) {
  if (MapRoute* route = world().component<MapRoute>(mapRoutes)) route->start_point = travelling;
}

void GameManager::route_arrival() {
  if (!gpsstar) return;
  const MapRoute* route = world().component<MapRoute>(mapRoutes);
  // Both ends are looked up every frame because set_route_start can change the start between the
  // driven car and the character.
  GameObject* from = route ? world().find(route->start_point) : nullptr;
  GameObject* to = route ? world().find(route->destination_point) : nullptr;
  // gpsstar stays set when an end is missing, so the check resumes once both can be found.
  if (!from || !to) return;
  // Straight-line distance with height included, not the length of the route.
  if (glm::distance(from->position(), to->position()) <= kRouteArrival) {
    world().set_active(mapRoutes, false);
    gpsstar = false;
  }
}

// --- money -------------------------------------------------------------------------------

void GameManager::UpdateAmount(int) {
  SaveStore& store = world().store();
  const int coins = store.get_int(keys::Coins);
  const std::string shown = format_number(coins);
  for (ObjectId label : {totallCoins, customizationAmountText, customizationAmountText1, playerControlsCoinText,
                         playerControlsCoinText1, playerControlsCoinText2, playerControlsCoinText3}) {
    set_label(world(), label, shown);
  }
  // The stored key makes this happen once per save, even if the coins fall below a million and
  // climb back.
  if (coins >= kMillionCoins && store.get_int(keys::firstimeeraningAchivemnet) == 0) {
    store.set_int(keys::firstimeeraningAchivemnet, 1);
    if (AchievementManager* achievements = AchievementManager::Instance) {
      // Reports the threshold, not the balance: 1,250,000 coins still pass on 1,000,000.
      achievements->totalEarnings = static_cast<float>(kMillionCoins);
      achievements->CheckAchievements();
    }
  }
}

void GameManager::UpdateDiamond(float) {
  set_label(world(), diamondAmountText, format_number(world().store().get_float(keys::Diamond)));
}

// --- leaving -----------------------------------------------------------------------------

void GameManager::mark_tutorial_done() {
  SaveStore& store = world().store();
  // The guide path after the first delivery counts as shown too, so a later delivery
  // never takes the tutorial back to its first stage.
  for (std::string_view flag : {keys::FirsttimeDoorOpen, keys::firsttatotial, keys::secondtatoral,
                                keys::thirdtimecutscene, keys::fifthtatirial, keys::seventhtaturial}) {
    store.set_int(flag, 1);
  }
  store.set_int(keys::eighttimetaturial, 2);
  // A pause or quit may be the last chance to run, so the flags are written out now and not left
  // to the store's frame-end policy.
  store.flush();
}

void GameManager::MainMenue() {
  // Undoes a pause before leaving, as the time scale and the audio belong to the world and not to
  // this scene.
  world().time().time_scale = 1.0;
  SoundManager::cue(&SoundManager::BTNClick);
  world().audio().set_paused(false);
  // The load happens at frame end, so the writes below still belong to this scene's save.
  world().load_scene("MainMenue");
  mark_tutorial_done();
}

void GameManager::ResetGame() {
  // Reset is offered on the pause panel: leave the pause behind with the old scene.
  world().time().time_scale = 1.0;
  world().audio().set_paused(false);
  // The old scene runs to the end of this frame and may still write (a car rolling into
  // a slot): the save is wiped once it is gone, before the new scene reads it.
  World& w = world();
  // The callback captures the World and not this, because the GameManager is gone with the old
  // scene by the time it runs.
  w.load_scene(w.active_scene(), [&w] {
    SaveStore& store = w.store();
    // Must come before the two grants, or it would delete them as well.
    store.delete_all();
    store.set_int(keys::Coins, kResetCoins);
    store.set_float(keys::Diamond, kResetDiamonds);
    store.flush();
  });
}

void GameManager::on_application_pause(bool paused) {
  // Acts on going into the background only; coming back changes nothing.
  if (paused) mark_tutorial_done();
}

void GameManager::on_application_quit() { mark_tutorial_done(); }


// carCount has no member behind it and is worked out from the catalogue's size.
void GameManager::describe(Describe<GameManager>& d) {
  d.op(MEMBER(OnLeftTurnButtonDown))
      .op(MEMBER(OnLeftTurnButtonUp))
      .op(MEMBER(OnRightTurnButtonDown))
      .op(MEMBER(OnRightTurnButtonUp))
      .op(MEMBER(OnHandBreakButtonDown))
      .op(MEMBER(OnHandBreakButtonUp))
      .op(MEMBER(UpdateAmount))
      .op(MEMBER(UpdateDiamond))
      .op(MEMBER(MainMenue))
      .op(MEMBER(ResetGame))
      .field(MEMBER(carEnterId))
      .field(MEMBER(_tempValue))
      .field(MEMBER(_putSaleIndex))
      .field(MEMBER(repairAreaValue))
      .field(MEMBER(filledSlots))
      .field(MEMBER(carSpawnCount))
      .field(MEMBER(isDriving))
      .field(MEMBER(repairareaCheck))
      .field(MEMBER(custoMizearea))
      .field(MEMBER(timerstart))
      .field(MEMBER(aibid))
      .field(MEMBER(lifter))
      .field(MEMBER(lifterCar))
      .field(MEMBER(gpsstar))
      .field(MEMBER(isTurningLeft))
      .field(MEMBER(isTurningRight))
      .field(MEMBER(isTurningHandBreak))
      .computed("carCount", [](const GameManager& g) { return static_cast<int>(g.carData.totallCarList.size()); })
      .ref(MEMBER(cars))
      .ref(MEMBER(towPoints))
      .ref(MEMBER(buyer))
      .ref(MEMBER(carBuyPoints))
      .ref(MEMBER(buyerQuestionMarkArrow))
      .ref(MEMBER(carFirstSpawnPoint))
      .ref(MEMBER(customerMovePoint))
      .ref(MEMBER(garageAreaPoint))
      .ref(MEMBER(playModes))
      .ref(MEMBER(controls))
      .ref(MEMBER(totallCoins))
      .ref(MEMBER(customizationAmountText))
      .ref(MEMBER(customizationAmountText1))
      .ref(MEMBER(playerControlsCoinText))
      .ref(MEMBER(playerControlsCoinText1))
      .ref(MEMBER(playerControlsCoinText2))
      .ref(MEMBER(playerControlsCoinText3))
      .ref(MEMBER(diamondAmountText))
      .ref(MEMBER(noSlotAvailbePanel))
      .ref(MEMBER(gameOver))
      .ref(MEMBER(customizatioNBtn))
      .ref(MEMBER(tenPercentageImage))
      .ref(MEMBER(repairPersonPanel))
      .ref(MEMBER(repairCollider))
      .ref(MEMBER(repairAreaouterCollider))
      .ref(MEMBER(garageExitPoint))
      .ref(MEMBER(fillSlider))
      .ref(MEMBER(auctionTExt))
      .ref(MEMBER(auctionParticlePoint))
      .ref(MEMBER(liftAnchor))
      .ref(MEMBER(mapRoutes))
      .ref(MEMBER(weatherSystem))
      .ref(MEMBER(putSaleBtn))
      .ref(MEMBER(miniMap))
      .ref(MEMBER(splines));
}

}  // namespace dealership
