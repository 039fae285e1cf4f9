// A sound source on a scene object: a clip, loop, volume and mute, played through
// the World's audio backend (silent and recorded when headless).
#pragma once

#include <string>

#include "platform/scene/object.h"

namespace dealership {

class AudioSource : public Component {
  DEALERSHIP_COMPONENT(AudioSource)
 public:
  std::string clip;            // clip name under assets/audio/, without extension
  bool loop = false;
  float volume = 1.0f;         // 0..1
  bool mute = false;
  bool play_on_awake = false;

  void play();                                  // plays `clip`
  void play_one_shot(const std::string& clip);  // plays another clip once, `clip` untouched
  void stop();
  bool is_playing() const;
  void set_volume(float volume);
  std::uint64_t source_id() const;

  static void describe(Describe<AudioSource>& d);

 protected:
  void awake() override;
  void on_disable() override;
  void on_destroy() override;
};

}  // namespace dealership
