// Splash: the component of the opening scene; it waits kDelay real seconds when its
// scene starts, then loads the main menu "MainMenue".
// Does not offer: the splash picture (scenes/splash_scene.cpp builds it).
#pragma once

#include "platform/scene/object.h"

namespace dealership {

class Splash : public Component {
  DEALERSHIP_COMPONENT(Splash)
 public:
  static constexpr double kDelay = 2.0;   // real seconds

 protected:
  void start() override;

 private:
  Sequence load_menu();
};

}  // namespace dealership
