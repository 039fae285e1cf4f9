#include "core/sound_manager.h"

#include "platform/audio/audio_source.h"
#include "platform/scene/world.h"

namespace dealership {

void SoundManager::awake() {
  if (!instnace) instnace = this;
}

void SoundManager::on_destroy() {
  // A reloaded scene registers its own manager instead of keeping this one.
  if (instnace == this) instnace = nullptr;
}

void SoundManager::play_on(ObjectId player, const std::string& clip) {
  AudioSource* audio = world().component<AudioSource>(player);
  if (!audio) return;
  audio->clip = clip;
  audio->play();
}

void SoundManager::BTNClick() { play_on(source, btnClick); }
void SoundManager::PlayerBoghtacar() { play_on(source, auctionCarSound); }
void SoundManager::PlayerBidSound() { play_on(source, playerBid); }
void SoundManager::BidStart() { play_on(source, bidStartSound); }
void SoundManager::BuyClickSound() { play_on(source, buycarClci); }
void SoundManager::salecarClcik() { play_on(source, salecarlclcikc); }

Sequence SoundManager::panelflipsound() {
  co_await wait_real_seconds(kFlipDelay);
  // Looked up after the wait: the manager may have gone with its scene meanwhile.
  if (instnace) instnace->play_on(instnace->source1, instnace->flipsound);
}

SoundManager& make_sound_manager(World& world, ObjectId parent) {
  GameObject& sound = world.create("SoundManager", parent);
  SoundManager& sm = sound.add_component<SoundManager>();
  sm.source = world.create("source", sound.id()).id();
  sm.source1 = world.create("source1", sound.id()).id();
  world.get(sm.source).add_component<AudioSource>();
  world.get(sm.source1).add_component<AudioSource>();
  return sm;
}

void SoundManager::describe(Describe<SoundManager>& d) {
  d.op(MEMBER(BTNClick))
      .op(MEMBER(PlayerBoghtacar))
      .op(MEMBER(PlayerBidSound))
      .op(MEMBER(BidStart))
      .op(MEMBER(BuyClickSound))
      .op(MEMBER(salecarClcik))
      .ref(MEMBER(source))
      .ref(MEMBER(source1));
}

void flipSound::on_enable() {
  // Started even before a manager registers: the sound is looked up after the wait.
  start_sequence(SoundManager::panelflipsound(), "panelflipsound");
}

}  // namespace dealership
