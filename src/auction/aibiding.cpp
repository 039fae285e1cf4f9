/*
 * Plays out one bid each time the component is enabled: an amount is drawn at once, then a timed
 * sequence plays the sound and disables the component, ready for the next enable.
 */
#include "auction/aibiding.h"

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/world.h"
#include "platform/services/random.h"

namespace dealership {

void Aibiding::on_enable() {
  if (Animator* figure = object().get_component<Animator>()) figure->play("Sitting Fist Pump");
  if (aiBidAmount.empty()) return;
  // The pick indexes the list directly, so it relies on an exclusive upper bound.
  const int pick = world().random().range(0, static_cast<int>(aiBidAmount.size()));
  bidAmount = aiBidAmount[static_cast<std::size_t>(pick)];
  start_sequence(cheer(), "cheer");
}

Sequence Aibiding::cheer() {
  co_await wait_seconds(kSoundDelay);
  if (AudioSource* sound = world().component<AudioSource>(aud)) sound->play();
  co_await wait_seconds(kRestAfter);
  set_enabled(false);
}

void Aibiding::describe(Describe<Aibiding>& d) {
  d.field(MEMBER(aiBidAmount)).field(MEMBER(bidAmount)).ref(MEMBER(aud));
}

}  // namespace dealership
