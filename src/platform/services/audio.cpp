/*
 * Keeps volumes within range and models playback without sound. Each play() is logged in played_,
 * while looping_ maps only the looping sources to their current volume. The queries read that map,
 * so a one-shot on a source ends its loop there.
 */
#include "platform/services/audio.h"

#include <algorithm>
#include <cmath>

namespace dealership {

void AudioBackend::set_master_volume(float volume) {
  // Infinity counts as 0 here, whereas clamp_volume turns positive infinity into 1.
  master_volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  on_master_volume_changed();
}

namespace {

// Volumes from data may be out of range or NaN; the backend only ever holds 0..1.
float clamp_volume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

}  // namespace

void NullAudio::play(std::uint64_t source, const std::string& clip, bool loop, float volume) {
  volume = clamp_volume(volume);
  played_.push(AudioCue{source, clip, loop, volume});
  if (loop) {
    looping_[source] = volume;
  } else {
    looping_.erase(source);
  }
}

void NullAudio::stop(std::uint64_t source) { looping_.erase(source); }

void NullAudio::set_volume(std::uint64_t source, float volume) {
  // An idle source gets no entry, since one would make is_playing() true.
  if (const auto it = looping_.find(source); it != looping_.end()) it->second = clamp_volume(volume);
}

bool NullAudio::is_playing(std::uint64_t source) const { return looping_.contains(source); }

std::optional<float> NullAudio::volume(std::uint64_t source) const {
  const auto it = looping_.find(source);
  if (it == looping_.end()) return std::nullopt;
  return it->second;
}

}  // namespace dealership
