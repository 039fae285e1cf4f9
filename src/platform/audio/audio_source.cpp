/*
 * Sends a component's playback requests to the world's audio backend under one key built from its
 * object id, so one-shots share that key with the main clip. Disabling or destroying the component
 * stops whatever plays under it.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/scene/world.h"
#include "platform/services/audio.h"

namespace dealership {

std::uint64_t AudioSource::source_id() const {
  const ObjectId id = object_id();
  // The generation sits above the low 32 bits: generation 2 with index 5 gives 0x200000005, so
  // equal indexes of different generations get different keys.
  return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
}

void AudioSource::play() {
  if (clip.empty() || !is_active_and_enabled()) return;
  world().audio().play(source_id(), clip, loop, mute ? 0.0f : volume);
}

void AudioSource::play_one_shot(const std::string& one_shot) {
  if (one_shot.empty() || !is_active_and_enabled()) return;
  world().audio().play(source_id(), one_shot, false, mute ? 0.0f : volume);
}

void AudioSource::stop() { world().audio().stop(source_id()); }

bool AudioSource::is_playing() const { return world().audio().is_playing(source_id()); }

void AudioSource::set_volume(float v) {
  // The level is stored even while muted: 1.5 stores 1 and sends 0.
  volume = std::clamp(v, 0.0f, 1.0f);
  world().audio().set_volume(source_id(), mute ? 0.0f : volume);
}

void AudioSource::awake() {
  if (play_on_awake) play();
}

void AudioSource::on_disable() { stop(); }
void AudioSource::on_destroy() { stop(); }

void AudioSource::describe(Describe<AudioSource>& d) {
  d.field(MEMBER(clip))
      .field(MEMBER(loop))
      .field(MEMBER(volume))
      .field(MEMBER(mute))
      .computed("playing", [](const AudioSource& s) { return s.is_playing(); });
}

}  // namespace dealership
