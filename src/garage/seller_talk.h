// SellerTalk: how the garage's cars and buy points start the conversation with a
// car's seller, without knowing the buying flow that holds it.
//
// Offers: StartCommunication, and `beside`, which finds the one that sits on the
// GameManager object. The buying flow (trade) implements it.
#pragma once

#include "core/game_manager.h"

namespace dealership {

class SellerTalk {
 public:
  // The player reached the buy point (or the car) of catalogue entry `a`.
  virtual void StartCommunication(int a) = 0;

  // The conversation kept beside `gm`, or nullptr when the scene has none.
  static SellerTalk* beside(const GameManager& gm) { return gm.flow<SellerTalk>(); }

 protected:
  ~SellerTalk() = default;
};

}  // namespace dealership
