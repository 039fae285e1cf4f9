/*
 * Throws a burst of particles and moves them until each has outlived its own lifetime. play()
 * fills the list, and update() moves, fades and then erases from it, so an empty list is what "not
 * playing" means.
 */
#include "platform/packages/particles/particle_burst.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "platform/scene/world.h"

namespace dealership {
namespace {

constexpr float kFadeShare = 1.0f / 3.0f;   // of a particle's life, at its end

}  // namespace

void ParticleBurst::play() {
  particles_.clear();
  // Written as a negated comparison so that a NaN lifetime is refused too. update() divides by the
  // lifetime, and the colour pick below takes a remainder by colors.size(), so neither may be
  // zero.
  if (count <= 0 || !(lifetime > 0.0f) || colors.empty()) return;
  // The play counter makes successive bursts differ, while the same seed and the same number of
  // plays give the same generator state.
  std::mt19937 rng(static_cast<std::uint32_t>(seed) ^ (++plays_ * 0x9E3779B9u));
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const Vec3 from = object().position();
  particles_.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Upwards in a wide cone: a fountain rather than a sphere, so little goes underground.
    const float heading = unit(rng) * 2.0f * std::numbers::pi_v<float>;
    // The tilt from vertical stays below 0.45 pi, or 81 degrees, so each particle starts with some
    // upward speed if speed is positive.
    const float tilt = unit(rng) * 0.45f * std::numbers::pi_v<float>;
    const Vec3 direction{std::sin(tilt) * std::cos(heading), std::cos(tilt), std::sin(tilt) * std::sin(heading)};
    Particle p;
    p.position = from;
    p.velocity = direction * (speed * (0.5f + 0.5f * unit(rng)));
    // The remainder guards against float rounding that would bring the product up to
    // colors.size(), one past the last colour.
    p.color = colors[static_cast<std::size_t>(unit(rng) * static_cast<float>(colors.size())) % colors.size()];
    p.lifetime = lifetime * (0.5f + 0.5f * unit(rng));
    particles_.push_back(p);
  }
}

void ParticleBurst::stop() { particles_.clear(); }

void ParticleBurst::update() {
  if (particles_.empty()) return;
  const float dt = static_cast<float>(world().time().unscaled_delta);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    // Above 1 until the last third, so the clamp keeps the particle opaque. With a lifetime of 2.4
    // s the fade takes 0.8 s, and at age 2.0 the alpha is 0.4 / 0.8 = 0.5.
    const float left = (p.lifetime - p.age) / (p.lifetime * kFadeShare);
    p.color.a = std::clamp(left, 0.0f, 1.0f);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleBurst::describe(Describe<ParticleBurst>& d) {
  d.field(MEMBER(count))
      .field(MEMBER(lifetime))
      .field(MEMBER(speed))
      .field(MEMBER(seed))
      .op(MEMBER(play))
      .op(MEMBER(stop))
      .computed("live", [](const ParticleBurst& b) { return static_cast<int>(b.particles().size()); });
}

}  // namespace dealership
