// AchievementManager: the counters the game's flows raise and the re-evaluation call.
//
// Offers: the scene-wide `Instance`, the counters `totalEarnings`, `distanceDriven`,
// `garageCount` and the sale counters, and CheckAchievements(), which for now only counts calls; the
// achievement table and its rewards come with the achievements screen.
#pragma once

#include "platform/scene/object.h"

namespace dealership {

class AchievementManager : public Component {
  DEALERSHIP_COMPONENT(AchievementManager)
 public:
  static inline AchievementManager* Instance = nullptr;

  float totalEarnings = 0.0f;   // coins, 1,000,000 once the balance reached it
  float distanceDriven = 0.0f;  // kilometres as the cars count them
  int garageCount = 0;          // 3 once the workshop bays were full
  int carsSold = 0;
  int damagedCarsRepairedAndSold = 0;   // 1 once a repaired car was sold
  int customizedCarsSoldful = 0;        // 1 once a fully customized car was sold
  int checks = 0;               // CheckAchievements calls so far

  // Re-evaluates every achievement against the counters.
  void CheckAchievements() { ++checks; }

  static void describe(Describe<AchievementManager>& d) {
    d.field("totalEarnings", &AchievementManager::totalEarnings)
        .field("distanceDriven", &AchievementManager::distanceDriven)
        .field("garageCount", &AchievementManager::garageCount)
        .field("carsSold", &AchievementManager::carsSold)
        .field("damagedCarsRepairedAndSold", &AchievementManager::damagedCarsRepairedAndSold)
        .field("customizedCarsSoldful", &AchievementManager::customizedCarsSoldful)
        .field("checks", &AchievementManager::checks)
        .op("CheckAchievements", &AchievementManager::CheckAchievements);
  }

 protected:
  void awake() override {
    if (!Instance) Instance = this;
  }
  void on_destroy() override {
    if (Instance == this) Instance = nullptr;
  }
};

}  // namespace dealership
