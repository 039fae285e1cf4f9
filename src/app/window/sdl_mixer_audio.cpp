/*
 * Plays clips for numbered sources on SDL_mixer channels. play() drops what the source had, takes
 * the loaded clip from chunks_ or from disk, starts it on a free channel and records both in
 * sources_. Later volume and stop calls look the source up there and touch the channel only if
 * owns_channel() holds, since the channel of a finished clip can be given to another source. The
 * volume sent to the mixer is worked out afresh from the source's own volume, the master volume
 * and the mute flag.
 */
#include "app/window/sdl_mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/services/log.h"

namespace dealership {
namespace {

constexpr int kChannels = 32;
constexpr std::array<std::string_view, 2> kExtensions{".ogg", ".wav"};

bool safe_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == ' ' || c == '/';
}

}  // namespace

bool is_safe_clip_name(std::string_view clip) {
  // A leading '/' would make dir_ / clip discard dir_. '.' is not in the allowed set, so
  // "cars/horn" passes and "../horn" does not.
  if (clip.empty() || clip.front() == '/' || clip.back() == '/') return false;
  if (!std::ranges::all_of(clip, safe_char)) return false;
  return clip.find("//") == std::string_view::npos;  // no empty folder names
}

SdlMixerAudio::SdlMixerAudio(std::filesystem::path audio_dir, Log& log) : dir_(std::move(audio_dir)), log_(log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_.warning(std::string("audio: no device, playing silently (") + SDL_GetError() + ")");
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log_.warning(std::string("audio: no device, playing silently (") + Mix_GetError() + ")");
    // Undone in reverse order; open_ stays false, so the destructor does not close these a second
    // time.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
}

SdlMixerAudio::~SdlMixerAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, c] : chunks_) {
    if (c != nullptr) Mix_FreeChunk(c);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudio::chunk(const std::string& clip) {
  if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
  Mix_Chunk* loaded = nullptr;
  if (!is_safe_clip_name(clip)) {
    log_.warning("audio: refused clip name '" + clip + "'");
  } else {
    for (std::string_view ext : kExtensions) {
      const std::filesystem::path file = dir_ / (clip + std::string(ext));
      std::error_code ec;
      if (!std::filesystem::is_regular_file(file, ec)) continue;
      // The first file found decides: if the .ogg fails to load, a .wav beside it is not tried.
      loaded = Mix_LoadWAV(file.string().c_str());
      if (loaded == nullptr) log_.warning("audio: " + file.string() + ": " + Mix_GetError());
      break;
    }
    if (loaded == nullptr) log_.warning("audio: no clip '" + clip + "' in " + dir_.string());
  }
  chunks_.emplace(clip, loaded);  // missing clips are remembered, so they warn once
  return loaded;
}

bool SdlMixerAudio::owns_channel(const Playing& p) const {
  // A channel keeps its last chunk after the clip ends, so the chunk alone does not show that it
  // still sounds.
  return open_ && p.channel >= 0 && Mix_GetChunk(p.channel) == p.chunk && Mix_Playing(p.channel) != 0;
}

int SdlMixerAudio::mixer_volume(const Playing& p) const {
  // A volume of 0.5 under a master volume of 0.5 gives 0.5 * 0.5 * 128 = 32.
  return muted_ ? 0 : static_cast<int>(std::lround(p.volume * master_volume() * MIX_MAX_VOLUME));
}

void SdlMixerAudio::apply_volume(const Playing& p) const {
  if (owns_channel(p)) Mix_Volume(p.channel, mixer_volume(p));
}

std::optional<int> SdlMixerAudio::channel_volume(std::uint64_t source) const {
  auto it = sources_.find(source);
  if (it == sources_.end() || !owns_channel(it->second)) return std::nullopt;
  return Mix_Volume(it->second.channel, -1);
}

void SdlMixerAudio::on_master_volume_changed() {
  for (const auto& [source, p] : sources_) apply_volume(p);
}

void SdlMixerAudio::play(std::uint64_t source, const std::string& clip, bool loop, float volume) {
  stop(source);
  Playing p{-1, nullptr, loop, std::clamp(volume, 0.0f, 1.0f)};
  // Without a device we still check the name, so bad names warn the same everywhere.
  if (!open_) {
    if (!is_safe_clip_name(clip)) log_.warning("audio: refused clip name '" + clip + "'");
  } else if ((p.chunk = chunk(clip)) != nullptr) {
    p.channel = Mix_PlayChannel(-1, p.chunk, loop ? -1 : 0);
  }
  if (p.channel >= 0) apply_volume(p);
  // Stored even when the channel is -1, so that a loop counts as playing without a device.
  sources_[source] = p;
}

void SdlMixerAudio::stop(std::uint64_t source) {
  auto it = sources_.find(source);
  if (it == sources_.end()) return;
  // The channel may already play another source's clip: only halt our own.
  if (owns_channel(it->second)) Mix_HaltChannel(it->second.channel);
  sources_.erase(it);
}

void SdlMixerAudio::set_volume(std::uint64_t source, float volume) {
  auto it = sources_.find(source);
  if (it == sources_.end()) return;
  it->second.volume = std::clamp(volume, 0.0f, 1.0f);
  apply_volume(it->second);
}

void SdlMixerAudio::set_muted(bool muted) {
  // Muted clips run on at volume 0, so unmuting picks a loop up further along.
  muted_ = muted;
  on_master_volume_changed();
}

void SdlMixerAudio::set_paused(bool paused) {
  if (!open_) return;
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

bool SdlMixerAudio::is_playing(std::uint64_t source) const {
  auto it = sources_.find(source);
  // A one-shot reports false even while it sounds.
  return it != sources_.end() && it->second.loop;
}

}  // namespace dealership
