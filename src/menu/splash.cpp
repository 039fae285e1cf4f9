/*
 * start() launches a coroutine, whose wait suspends it rather than blocking the frame.
 */
#include "menu/splash.h"

#include "platform/scene/world.h"

namespace dealership {

void Splash::start() { start_sequence(load_menu(), "load_menu"); }

Sequence Splash::load_menu() {
  co_await wait_real_seconds(kDelay);
  world().load_scene("MainMenue");
}

}  // namespace dealership
