// PurchaserAI: one customer figure who walks to a listed car over the walk graph
// (its NavAgent), waits there to be addressed, and walks home when refused,
// withdrawn or sold.
//
// Offers: MoveToRandomCar (the car it came for), BackToHome, the per-frame walk
// ("Walk" on the way, "Idle" at the stand point, turned to the fixed waiting pose),
// and its reaction to a "Character" body: while it waits, touching it names its car
// as the sale's car and shows the talk control; walking away hides it.
// A figure back home is destroyed.
// Does not offer: the conversation (SaleFlow).
#pragma once

#include "platform/scene/object.h"

namespace dealership {

class Animator;
class NavAgent;

class PurchaserAI : public Component {
  DEALERSHIP_COMPONENT(PurchaserAI)
 public:
  bool _back = false;
  bool talk = false;
  ObjectId point;          // stand point walked to; null once reached
  int id = -1;             // catalogue index of the car it came for
  Vec3 _startPosition{};

  static constexpr float kArrival = 1.0f;   // metres from the stand point
  static constexpr float kHome = 5.0f;      // metres from where it appeared
  static inline const Quat kWaitingPose{0.9999205f, 0.0f, -0.01261096f, 0.0f};   // w, x, y, z

  // Sends the figure to the stand point of car `a` (the one it is given).
  void MoveToRandomCar(int a);
  void BackToHome() { _back = true; }

  static void describe(Describe<PurchaserAI>& d);

 protected:
  void awake() override;
  void update() override;
  void on_collision_enter(const Collision& collision) override;
  void on_collision_exit(const Collision& collision) override;

 private:
  void walk_in();
  void walk_home();

  Animator* _animator = nullptr;
  NavAgent* _agent = nullptr;
};

}  // namespace dealership
