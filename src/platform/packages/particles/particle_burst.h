// Particles package: a one-shot burst of small particles (a celebration, sparks).
//
// Offers: ParticleBurst, a component that on play() throws `count` particles from its
// object's position, outwards and upwards at random speeds up to `speed`, each in a
// colour of `colors`; they fall under `gravity` and each lives `lifetime` seconds of
// real time (a celebration plays on while the game is paused or slowed), fading over
// its last third. Its random numbers are its own, from `seed` and the number of bursts
// played, so a burst is the same in every run and leaves the game's random numbers
// alone. stop() clears the particles. Headless it only moves them; the front end draws
// each live one (particles()).
// Does not offer: emitters that keep running, collisions, textures.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/scene/component.h"

namespace dealership {

struct Particle {
  Vec3 position{};   // world, metres
  Vec3 velocity{};   // metres per second
  Vec4 color{1, 1, 1, 1};   // alpha fades to 0 at the end of its life
  float age = 0.0f;  // seconds
  float lifetime = 1.0f;   // seconds
};

class ParticleBurst : public Component {
  DEALERSHIP_COMPONENT(ParticleBurst)
 public:
  int count = 80;                 // particles per burst
  float lifetime = 2.5f;          // seconds, the longest-lived particle (the others from half of it)
  float speed = 7.0f;             // metres per second, the fastest particle
  float gravity = 6.0f;           // metres per second squared, pulling down
  float size = 0.18f;             // metres across, as the front end draws them
  int seed = 1;                   // the burst's own random numbers
  std::vector<Vec4> colors{{1.0f, 0.84f, 0.1f, 1}, {0.95f, 0.25f, 0.3f, 1}, {0.2f, 0.8f, 0.35f, 1},
                           {0.25f, 0.55f, 1.0f, 1}, {1.0f, 1.0f, 1.0f, 1}};

  // Starts a burst at the object's position, replacing one still in the air.
  void play();
  // Clears the particles at once.
  void stop();
  bool playing() const { return !particles_.empty(); }
  // The live particles; valid until the next update.
  const std::vector<Particle>& particles() const { return particles_; }

  static void describe(Describe<ParticleBurst>& d);

 protected:
  void update() override;

 private:
  std::vector<Particle> particles_;
  std::uint32_t plays_ = 0;
};

}  // namespace dealership
