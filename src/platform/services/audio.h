// Audio: the interface the scene layer plays sound through, and a silent recorder.
//
// Offers: AudioBackend (play / stop / volume per source, mute and pause for all) and
// NullAudio, the headless backend: nothing sounds, every play is recorded as an
// AudioCue (played(), take_new()), and looping clips count as playing until stopped.
// A source plays one clip at a time: playing a new clip on it replaces the old one.
// Does not: load or mix audio files (the desktop backend does), or know what a source
// is: `source` is an opaque id chosen by the scene layer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/services/recent_list.h"

namespace dealership {

struct AudioCue {
  std::uint64_t source = 0;
  std::string clip;
  bool loop = false;
  float volume = 1.0f;  // 0..1
  friend bool operator==(const AudioCue&, const AudioCue&) = default;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts `clip` on `source` (replacing what it played) at `volume` in 0..1.
  virtual void play(std::uint64_t source, const std::string& clip, bool loop, float volume) = 0;
  // Stops `source`; unknown sources are ignored.
  virtual void stop(std::uint64_t source) = 0;
  // Changes the volume of `source` (0..1) without restarting it.
  virtual void set_volume(std::uint64_t source, float volume) = 0;
  // Silences everything, or lifts the silence.
  virtual void set_muted(bool muted) = 0;
  // Pauses everything (the game's "pause all audio"), or resumes it.
  virtual void set_paused(bool paused) = 0;
  // True while a looping clip plays on `source`; one-shots never count.
  virtual bool is_playing(std::uint64_t source) const = 0;

  // The master listener volume, 0..1, scaling every source (values outside are clamped,
  // a value that is not a number is taken as 0).
  void set_master_volume(float volume);
  float master_volume() const { return master_volume_; }

 protected:
  // Called after the master volume changed, so a backend can re-apply its volumes.
  virtual void on_master_volume_changed() {}

 private:
  float master_volume_ = 1.0f;
};

class NullAudio : public AudioBackend {
 public:
  void play(std::uint64_t source, const std::string& clip, bool loop, float volume) override;
  void stop(std::uint64_t source) override;
  void set_volume(std::uint64_t source, float volume) override;
  void set_muted(bool muted) override { muted_ = muted; }
  void set_paused(bool paused) override { paused_ = paused; }
  bool is_playing(std::uint64_t source) const override;

  // Every play() retained, oldest first (volumes clamped to 0..1); valid until the next play().
  const std::vector<AudioCue>& played() const { return played_.items(); }
  // Plays since the previous take_new().
  std::vector<AudioCue> take_new() { return played_.take_new(); }
  bool muted() const { return muted_; }
  bool paused() const { return paused_; }
  // The volume `source` was last given, while it has a looping clip; nullopt otherwise.
  std::optional<float> volume(std::uint64_t source) const;

 private:
  RecentList<AudioCue> played_;
  std::unordered_map<std::uint64_t, float> looping_;  // source -> volume
  bool muted_ = false;
  bool paused_ = false;
};

}  // namespace dealership
