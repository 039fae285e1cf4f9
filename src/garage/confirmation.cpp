/*
 * Shows a line on a panel and lets a sequence hide it again after a wait in real time.
 */
#include "garage/confirmation.h"

#include "platform/scene/world.h"
#include "platform/ui/widgets.h"

namespace dealership {

void Confirmation::Show(std::string line) {
  set_label(world(), label, line);
  world().set_active(panel, true);
  // The earlier wait has to end first: with 6 seconds, a line shown 4 seconds after another would
  // vanish after 2.
  stop_sequence("hide_later");
  start_sequence(hide_later(), "hide_later");
}

void Confirmation::tell(World& world, std::string line) {
  if (Confirmation* c = world.find_component<Confirmation>()) c->Show(std::move(line));
}

Sequence Confirmation::hide_later() {
  co_await wait_real_seconds(seconds);
  world().set_active(panel, false);
}

void Confirmation::describe(Describe<Confirmation>& d) {
  d.op(MEMBER(Show)).field(MEMBER(seconds)).ref(MEMBER(panel)).ref(MEMBER(label));
}

}  // namespace dealership
