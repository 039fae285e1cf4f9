// The one slot search: which garage slot of the two offices a car may use.
//
// Offers: the slot component at a position of GameManager.towPoints, the first open
// free slot, the open slot holding a car, and the slot a delivery of a car goes to.
// A slot counts only while open (`unlockSlot`: the first office's, and the second's
// once bought). Positions are indexes into towPoints; -1 is "none".
// Also offers the one rule of a car taken in hand (driven off, moved to the workshop): it
// keeps the slot it holds, and only a car holding none claims the first free one.
// Does not offer: releasing, or claiming a given slot (CarPutSaleID does that).
#pragma once

#include <cstddef>

namespace dealership {

class CarPutSaleID;
class GameManager;

namespace slots {

// The slot at position i, or nullptr.
CarPutSaleID* at(const GameManager& gm, std::size_t i);
// The first open slot holding no car, or -1.
int first_free(const GameManager& gm);
// The open slot holding car `car`, or -1.
int holding(const GameManager& gm, int car);
// Where car `car` is delivered or parked: the first open free slot, else the open slot
// already holding it; -1 when it has nowhere to go.
int for_car(const GameManager& gm, int car);
// Claims the first open free slot for car `car` unless it holds one; the slot claimed,
// or nullptr when it already held one or none is free.
CarPutSaleID* claim_unless_held(const GameManager& gm, int car);

}  // namespace slots
}  // namespace dealership
