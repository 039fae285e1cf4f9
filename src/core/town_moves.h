// How the day clock's sleep moves the player, without knowing the garage flows that do
// it: leaving the driven car (DrivingFlow) and putting the walker at a bus stop
// (TownEdge). Each is found on the GameManager object, like SellerTalk.
#pragma once

#include "core/game_manager.h"

namespace dealership {

class CarLeaving {
 public:
  // Gets out of the driven car; nothing when none is driven.
  virtual void ExitCar() = 0;
  static CarLeaving* beside(const GameManager& gm) { return gm.flow<CarLeaving>(); }

 protected:
  ~CarLeaving() = default;
};

class CharacterTeleport {
 public:
  // Puts the walking character at bus stop `stop` (an index of characterTelePortPoint).
  virtual void TelePortCharacter(int stop) = 0;
  static CharacterTeleport* beside(const GameManager& gm) { return gm.flow<CharacterTeleport>(); }

 protected:
  ~CharacterTeleport() = default;
};

}  // namespace dealership
