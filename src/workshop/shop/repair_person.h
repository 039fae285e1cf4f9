// repairPerson: the mechanic of the repair bay. Switched on by a paid repair, he walks
// to the car, works while the progress bar fills, has the lift lowered and the repair
// completed, walks home, and switches himself off.
//
// Offers: the fields the work reads (`screDriver`, `animLength`, `targetPoint`,
// `speed`, the bar's rate) and `refill`; his animator plays "Walk", "mixamo_com"
// (working) and "Idle".
// Idle costs nothing: the component is off between repairs.
// Does not offer: paying or the repair's effects (RepairShopFlow).
#pragma once

#include "platform/scene/object.h"

namespace dealership {

class repairPerson final : public Component {
  DEALERSHIP_COMPONENT(repairPerson)
 public:
  bool refill = false;             // the progress bar is filling
  ObjectId particle;               // not used
  ObjectId screDriver;             // the tool in his hand while he works
  float animLength = 6.7f;         // game seconds of work
  ObjectId anim;                   // his animator's object (his own)
  Vec3 targetPoint{};              // where he stands to work
  float speed = 2.0f;              // metres per second
  float waitTime = 2.0f;           // not used
  Vec3 originalPosition{};         // where he stood when the work began
  float barRate = 0.15f;           // bar per second
  float carDrop = 0.7135f;         // metres the car is set below the anchor when the work ends
  float homeYaw = 40.517f;         // degrees he turns to when home again

  static constexpr double kArriveWait = 0.1, kToolWait = 0.6, kHomeWait = 0.7;   // real seconds
  static constexpr float kNear = 0.1f;                                            // metres

  static void describe(Describe<repairPerson>& d);

 protected:
  void on_enable() override;
  void update() override;

 private:
  Sequence Work();
  void play(const char* state);
  // One frame's step towards `to`, facing it; false once within kNear.
  bool step_towards(Vec3 to);
};

}  // namespace dealership
