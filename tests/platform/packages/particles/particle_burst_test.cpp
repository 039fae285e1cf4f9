/*
 * Throws particle bursts in a bare world and follows them from launch until the last one dies. The
 * Burst fixture places the emitter and sets its seed before any play call, then moves time on in
 * steps of a sixtieth of a second. Further tests compare bursts across seeds and repeated plays,
 * and try settings that leave nothing to throw.
 */
#include <gtest/gtest.h>

#include "platform/packages/particles/particle_burst.h"
#include "platform/scene/world.h"
#include "platform/services/random.h"

namespace dealership {
namespace {

struct Burst {
  World world;
  ParticleBurst& burst;
  explicit Burst(int seed = 1) : burst(world.create("Burst").add_component<ParticleBurst>()) {
    burst.object().set_position({3, 1, -2});
    burst.seed = seed;
    world.tick();
  }
  void seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60.0); ++i) world.tick();
  }
};

TEST(ParticleBurst, ABurstRisesFromItsPlaceFallsAndIsGoneAfterItsLifetime) {
  Burst b;
  EXPECT_FALSE(b.burst.playing());
  b.burst.play();
  ASSERT_EQ(b.burst.particles().size(), static_cast<std::size_t>(b.burst.count));
  for (const Particle& p : b.burst.particles()) {
    EXPECT_EQ(p.position, Vec3(3, 1, -2));
    EXPECT_GT(p.velocity.y, 0.0f) << "upwards";
    EXPECT_LE(glm::length(p.velocity), b.burst.speed + 1e-4f);
    EXPECT_LE(p.lifetime, b.burst.lifetime);
  }
  b.seconds(0.3);
  float height = 0.0f;
  // Dividing by the full count gives the mean height only while every particle is alive, which
  // holds this early. They started at y = 1, so a mean above 1.5 is a rise of half a metre.
  for (const Particle& p : b.burst.particles()) height += p.position.y / static_cast<float>(b.burst.count);
  EXPECT_GT(height, 1.5f) << "thrown up into the air";
  // The 0.3 s already played is taken off, so this stops at half the lifetime. The next stretch
  // ends just past the whole of it.
  b.seconds(b.burst.lifetime / 2 - 0.3);
  EXPECT_TRUE(b.burst.playing()) << "none dies before half the lifetime";
  b.seconds(b.burst.lifetime / 2 + 0.05);
  EXPECT_FALSE(b.burst.playing());
}

TEST(ParticleBurst, TheSameSeedThrowsTheSameBurstAndItLeavesTheGamesRandomNumbersAlone) {
  Burst a(7), b(7), c(8);
  for (Burst* x : {&a, &b, &c}) x->burst.play();
  const auto first_velocity = [](const Burst& x) { return x.burst.particles().front().velocity; };
  EXPECT_EQ(first_velocity(a), first_velocity(b));
  EXPECT_NE(first_velocity(a), first_velocity(c));
  // A fresh world supplies the first number of an untouched sequence. Had the burst drawn from the
  // world's generator, this one would be further along.
  EXPECT_EQ(a.world.random().value(), World().random().value()) << "the game's numbers did not move";
  a.burst.play();
  // b has played once and matched a's first burst, so this compares a's second burst with its
  // first.
  EXPECT_NE(first_velocity(a), first_velocity(b)) << "each burst of one object differs";
  a.burst.stop();
  EXPECT_FALSE(a.burst.playing());
}

TEST(ParticleBurst, NothingToThrowThrowsNothing) {
  // Each case spoils one setting on a new fixture and leaves the others at their defaults, so a
  // failure points to a single cause.
  const struct { const char* why; void (*set)(ParticleBurst&); } cases[] = {
      {"no particles", [](ParticleBurst& p) { p.count = 0; }},
      {"no lifetime", [](ParticleBurst& p) { p.lifetime = 0.0f; }},
      {"no colours", [](ParticleBurst& p) { p.colors.clear(); }},
  };
  for (const auto& c : cases) {
    Burst b;
    c.set(b.burst);
    b.burst.play();
    EXPECT_FALSE(b.burst.playing()) << c.why;
  }
}

}  // namespace
}  // namespace dealership
