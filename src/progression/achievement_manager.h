// AchievementManager: the counters the game's flows raise and the re-evaluation call.
//
// Offers: the scene-wide `Instance`, the counters `totalEarnings`, `distanceDriven`,
// `garageCount`, `dayOneCompleted` and the sale counters, CheckAchievements(), the call a flow makes after
// raising a counter (counted in `checks`), and the achievements panel
// (`achievementPanel`) opened and closed by OnAchievementButtonClick / OnCloseAchievements.
// Does not offer: an achievement table, its rows or rewards.
#pragma once

#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/store/save_store.h"

namespace dealership {

class AchievementManager final : public Component {
  DEALERSHIP_COMPONENT(AchievementManager)
 public:
  static inline AchievementManager* Instance = nullptr;
  static constexpr std::string_view kDayOneCompletedKey = "dayOneCompleted";

  float totalEarnings = 0.0f;   // coins, 1,000,000 once the balance reached it
  float distanceDriven = 0.0f;  // kilometres as the cars count them
  int garageCount = 0;          // 3 once the workshop bays were full
  int carsSold = 0;
  int damagedCarsRepairedAndSold = 0;   // 1 once a repaired car was sold
  int customizedCarsSoldful = 0;        // 1 once a fully customized car was sold
  bool dayOneCompleted = false;        // the first night was slept (saved as "dayOneCompleted")
  int checks = 0;               // CheckAchievements calls so far
  ObjectId achievementPanel;    // the achievements screen

  // The flows call this after raising a counter; it counts the calls.
  void CheckAchievements() { ++checks; }
  // Shows the achievements panel (the menu's achievements button).
  void OnAchievementButtonClick() { world().set_active(achievementPanel, true); }
  // Hides it (the panel's close button).
  void OnCloseAchievements() { world().set_active(achievementPanel, false); }

  static void describe(Describe<AchievementManager>& d) {
    d.field(MEMBER(totalEarnings))
        .field(MEMBER(distanceDriven))
        .field(MEMBER(garageCount))
        .field(MEMBER(carsSold))
        .field(MEMBER(damagedCarsRepairedAndSold))
        .field(MEMBER(customizedCarsSoldful))
        .field(MEMBER(dayOneCompleted))
        .field(MEMBER(checks))
        .op(MEMBER(CheckAchievements))
        .op(MEMBER(OnAchievementButtonClick))
        .op(MEMBER(OnCloseAchievements))
        .ref(MEMBER(achievementPanel));
  }

 protected:
  void awake() override {
    if (!Instance) Instance = this;
    dayOneCompleted = world().store().get_int(kDayOneCompletedKey) != 0;
  }
  void on_destroy() override {
    if (Instance == this) Instance = nullptr;
  }
};

}  // namespace dealership
