// The desktop audio backend: clips from assets/audio/<clip>.ogg or .wav through
// SDL_mixer.
//
// Offers: SdlMixerAudio, an AudioBackend. Without an audio device it stays silent and
// keeps the same bookkeeping (a looping clip counts as playing until stopped), so the
// game behaves alike with and without sound. Clip names are checked before any file is
// opened: letters, digits, '_', '-', ' ' and '/' between folders; anything else is
// refused with a warning.
// Does not offer: 3D positioning, streaming music.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/services/audio.h"

struct Mix_Chunk;

namespace dealership {

class Log;

// True for names that stay inside the audio folder.
bool is_safe_clip_name(std::string_view clip);

class SdlMixerAudio : public AudioBackend {
 public:
  // Opens the default audio device; when none opens, the backend is silent.
  SdlMixerAudio(std::filesystem::path audio_dir, Log& log);
  SdlMixerAudio(const SdlMixerAudio&) = delete;
  SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;
  ~SdlMixerAudio() override;

  bool has_device() const { return open_; }

  void play(std::uint64_t source, const std::string& clip, bool loop, float volume) override;
  void stop(std::uint64_t source) override;
  void set_volume(std::uint64_t source, float volume) override;
  void set_muted(bool muted) override;
  void set_paused(bool paused) override;
  bool is_playing(std::uint64_t source) const override;
  // The mixer volume (0..128) of the channel sounding `source`: its own volume times
  // the master volume, 0 while muted; nullopt when nothing sounds for it (no device).
  std::optional<int> channel_volume(std::uint64_t source) const;

 protected:
  void on_master_volume_changed() override;

 private:
  struct Playing {
    int channel = -1;            // -1: nothing sounding (no device, or no free channel)
    Mix_Chunk* chunk = nullptr;
    bool loop = false;
    float volume = 1.0f;
  };
  Mix_Chunk* chunk(const std::string& clip);   // loaded once; nullptr when missing
  bool owns_channel(const Playing& p) const;
  void apply_volume(const Playing& p) const;
  int mixer_volume(const Playing& p) const;

  std::filesystem::path dir_;
  Log& log_;
  bool open_ = false;
  bool muted_ = false;
  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
  std::unordered_map<std::uint64_t, Playing> sources_;
};

}  // namespace dealership
