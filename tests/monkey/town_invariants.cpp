/*
 * Reads the state of a running game and turns what contradicts itself into lines of text; an empty
 * list means nothing broke. The coins are looked at in any scene, the rest only in the town with
 * its game manager present. What the driving, tow, workshop and sale flows say about their cars is
 * gathered once and handed to the slot and ownership checks, so both judge the same moment. The
 * checks append to one shared list and do not stop at the first problem, so a single step can give
 * several lines.
 */
#include "monkey/town_invariants.h"

#include <algorithm>

#include "auction/auction_flow.h"
#include "core/car_keys.h"
#include "core/game_manager.h"
#include "garage/car_put_sale_id.h"
#include "garage/car_records.h"
#include "garage/driving_flow.h"
#include "garage/slots.h"
#include "garage/tow_flow.h"
#include "garage/two_car.h"
#include "platform/scene/world.h"
#include "platform/store/save_store.h"
#include "trade/sale_flow.h"
#include "workshop/complete_car_damage_system.h"
#include "workshop/garge_area.h"

namespace dealership::monkey {
namespace {

// An index outside the car list gives just the number, so a bad id can still be put in a message
// without reading past the list.
std::string car_name(const GameManager& gm, int car) {
  return gm.carData.valid_index(car) ? gm.carData.totallCarList[static_cast<std::size_t>(car)].carName + " (car " +
                                           std::to_string(car) + ")"
                                     : "car " + std::to_string(car);
}

// What each flow says about a car, taken once per check.
struct Whereabouts {
  // -1 stands for no car. Car indexes start at 0, so an unset field matches no car in the
  // comparisons below.
  int driven = -1;     // at the wheel, or getting in
  int towed = -1;      // on the truck, paid and not yet delivered
  int workshop = -1;   // moving into a workshop bay
  int sold = -1;       // the sale in progress
};

// A flow that is absent leaves its field at -1. The towed id counts only while the tow is busy, so
// an id left after delivery does not excuse a car that is nowhere.
Whereabouts whereabouts(const GameManager& gm) {
  Whereabouts w;
  if (const auto* driving = gm.flow<DrivingFlow>()) w.driven = driving->drivenCarId;
  if (const auto* tow = gm.flow<TowFlow>(); tow && tow->towBusy) w.towed = tow->towedCarId;
  if (const TwoCar* truck = TwoCar::_instance) w.workshop = truck->workshopCarId;
  if (const auto* sale = gm.flow<SaleFlow>()) w.sold = sale->soldCar;
  return w;
}

void check_slots(const GameManager& gm, const Whereabouts& w, std::vector<std::string>& broken) {
  // Indexed by car: the last slot seen holding it, or -1 for none yet. With car 3 in slots 0, 2
  // and 4, slot 2 reports "0 and 2" and slot 4 reports "2 and 4".
  std::vector<int> held_by(gm.carData.totallCarList.size(), -1);
  for (std::size_t i = 0; i < gm.towPoints.size(); ++i) {
    const CarPutSaleID* slot = slots::at(gm, i);
    if (!slot || !slot->equipSlot || !gm.carData.valid_index(slot->equippedCarID1)) continue;
    const int car = slot->equippedCarID1;
    const auto at = static_cast<std::size_t>(car);
    if (held_by[at] >= 0) {
      broken.push_back(car_name(gm, car) + " is in two slots: " + std::to_string(held_by[at]) + " and " +
                       std::to_string(i));
    }
    held_by[at] = static_cast<int>(i);
    // The car of the sale in progress may stand in its slot after its ownership has ended, so it
    // is let through here.
    if (!car_records::owned(gm, car) && car != w.sold) {
      broken.push_back("slot " + std::to_string(i) + " holds " + car_name(gm, car) + ", which the dealer does not own");
    }
  }
}

void check_owned_cars(const GameManager& gm, const Whereabouts& w, std::vector<std::string>& broken) {
  const World& world = gm.world();
  const bool driving = gm.isDriving;
  // Both ids are -1 when nothing is driven or towed, so without the test for 0 or more two unset
  // ids would count as one car in two places.
  if (driving && w.driven >= 0 && w.driven == w.towed) {
    broken.push_back(car_name(gm, w.driven) + " is driven and on the tow truck at once");
  }
  for (std::size_t i = 0; i < gm.carData.totallCarList.size(); ++i) {
    const int car = static_cast<int>(i);
    if (!car_records::owned(gm, car)) continue;
    // One of these places is enough to account for the car; the checks below are for a car that
    // was left standing.
    if (car_records::slot(gm, car) >= 0 || car == w.driven || car == w.towed || car == w.workshop) continue;
    // Where it was left: in the town, and not offered again by its seller.
    const GameObject* object = i < gm.cars.size() ? world.find(gm.cars[i]) : nullptr;
    // The town shows one of its cars only after a short delay at start.
    const bool spawning = gm.sequence_running("carSpawnDealy");
    // The delay at start excuses a hidden car, not a missing one: with no object the line is
    // reported even while cars are still being shown.
    if (!object || (!object->active_in_hierarchy() && !spawning)) {
      broken.push_back(car_name(gm, car) + " is owned but in no slot, not driven, not towed and not in the town");
    }
    const GameObject* buy_point = i < gm.carBuyPoints.size() ? world.find(gm.carBuyPoints[i]) : nullptr;
    const GameObject* seller = i < gm.buyer.size() ? world.find(gm.buyer[i]) : nullptr;
    // Both the buy point and the seller have to be visible for the car to count as offered; one of
    // them alone is no offer.
    if (buy_point && buy_point->active_in_hierarchy() && seller && seller->active_in_hierarchy()) {
      broken.push_back(car_name(gm, car) + " is owned and offered for sale by its seller again");
    }
  }
}

// Damage and repairs keep every record whole: health within 0..100 and its damage the
// rest, no value below 0, and no car parked in two workshop bays.
void check_workshop(const GameManager& gm, std::vector<std::string>& broken) {
  const World& world = gm.world();
  for (std::size_t i = 0; i < gm.cars.size(); ++i) {
    const int car = static_cast<int>(i);
    const GameObject* object = world.find(gm.cars[i]);
    const auto* damage = object ? object->get_component<CompleteCarDamageSystem>() : nullptr;
    // The comparison is exact, so damage has to come from the same subtraction: health 62.5 needs
    // damage 37.5, and a separately rounded 38 is reported.
    if (damage && (damage->carHealth < 0.0f || damage->carHealth > 100.0f ||
                   damage->damagePercent != 100.0f - damage->carHealth)) {
      broken.push_back(car_name(gm, car) + " has health " + std::to_string(damage->carHealth) + " and damage " +
                       std::to_string(damage->damagePercent) + " %");
    }
    // The scene's car objects and the car records are separate lists under one index, so the index
    // is tested before the record is read.
    if (gm.carData.valid_index(car) && gm.carData.totallCarList[i].markeatValue < 0.0f) {
      broken.push_back(car_name(gm, car) + " is worth less than nothing");
    }
  }
  std::vector<ObjectId> parked;
  for (ObjectId id : gm.garageAreaPoint) {
    const GargeArea* bay = world.component<GargeArea>(id);
    if (!bay || !bay->equipSlot) continue;
    // Holds the cars of the occupied bays passed so far, so the line names the later of two bays
    // with the same car.
    if (std::find(parked.begin(), parked.end(), bay->car) != parked.end()) {
      broken.push_back(bay->object().name + " holds a car another workshop bay holds too");
    }
    parked.push_back(bay->car);
  }
}

// A car taken at the auction stays taken; the seated player always has a way out.
void check_auction(const GameManager& gm, std::vector<std::string>& broken) {
  World& world = gm.world();
  for (std::size_t i = 0; i < gm.carData.totallCarList.size(); ++i) {
    const int car = static_cast<int>(i);
    const GameObject* object = i < gm.cars.size() ? world.find(gm.cars[i]) : nullptr;
    // The record holds the store key, not the answer: what a computer bidder took is looked up in
    // the save under that key.
    if (car_records::owned(gm, car) && world.store().get_string(gm.carData.totallCarList[i].AuctionAiCarBuy) == keys::kOwned) {
      broken.push_back(car_name(gm, car) + " is owned and was taken by a computer bidder");
    }
    if (car_records::gone_for_good(gm, car) && object && object->active_in_hierarchy()) {
      broken.push_back(car_name(gm, car) + " left the game for good but is in the town");
    }
  }
  const AuctionFlow* hall = gm.flow<AuctionFlow>();
  // These are the moments when no way out is expected: no hall, the way back already begun, a car
  // being presented, or the seat's fade still running.
  if (!hall || hall->auctionBack || hall->presenting || hall->sequence_running("SeatFade")) return;
  const auto shown = [&](ObjectId id) {
    const GameObject* o = world.find(id);
    return o && o->active_in_hierarchy();
  };
  // One visible element is enough. An element counts as hidden when its object is gone or when a
  // parent is switched off.
  if (!shown(hall->auctionBidingPanel) && !shown(hall->auctionBackPanel) && !shown(hall->noCarLeaveBtn)) {
    broken.push_back("the player sits in the auction hall with no way out");
  }
}

}  // namespace

std::vector<std::string> broken_invariants(World& world) {
  std::vector<std::string> broken;
  SaveStore& store = world.store();
  if (store.get_int(keys::Coins) < 0) broken.push_back("coins are negative: " + std::to_string(store.get_int(keys::Coins)));
  const GameManager* gm = GameManager::instance;
  // The town's checks read the manager's lists and the town's objects, so outside the town the
  // result ends with the coins.
  if (!gm || world.active_scene() != "Town") return broken;
  const Whereabouts w = whereabouts(*gm);
  check_slots(*gm, w, broken);
  check_owned_cars(*gm, w, broken);
  check_workshop(*gm, broken);
  check_auction(*gm, broken);
  return broken;
}

}  // namespace dealership::monkey
