/*
 * Drives a walking agent over the small street grid and checks where it stands, how far it has
 * left to go and what it reports. Each test sets a destination, runs the world for some seconds
 * and compares position and distance with values worked out from speed and time. The navigation
 * system must have its graph before a destination is set, except where the missing graph is the
 * point.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/nav/graph_fixture.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/physics_fixture.h"
#include "platform/services/log.h"

namespace dealership {
namespace {

// The references are initialised from the world, so it must be declared before them. The agent
// starts on node 0 of the grid.
struct Sidewalks {
  World world;
  GameObject& figure = world.create("Seller");
  NavAgent& agent = figure.add_component<NavAgent>();

  Sidewalks() {
    world.system<Navigation>().set_walk_graph(testing::street_grid());
    figure.set_position({0.0f, 0.0f, 0.0f});
    agent.speed = 10.0f;
  }
};

TEST(NavAgent, WalksTheStreetsToItsDestinationAndReportsArrival) {
  Sidewalks s;
  s.agent.set_destination({200.0f, 0.0f, 205.0f});   // beside node 8
  ASSERT_TRUE(s.agent.has_path());
  // Four blocks of 100 m lead to node 8, and the last 5 m run from there to the destination.
  EXPECT_NEAR(s.agent.remaining_distance(), 405.0f, 0.01f);
  testing::run_seconds(s.world, 10.0);
  EXPECT_FALSE(s.agent.has_arrived());
  EXPECT_NEAR(s.agent.remaining_distance(), 305.0f, 1.0f) << "10 m/s of game time";
  // On a street: one of x, z is a multiple of 100.
  const Vec3 p = s.figure.position();
  EXPECT_TRUE(std::fmod(p.x, 100.0f) < 0.01f || std::fmod(p.z, 100.0f) < 0.01f) << p.x << ", " << p.z;
  // 41 seconds in all allow 410 m, just over the 405 m needed.
  testing::run_seconds(s.world, 31.0);
  EXPECT_TRUE(s.agent.has_arrived());
  EXPECT_NEAR(glm::distance(s.figure.position(), Vec3(200.0f, 0.0f, 205.0f)), 0.0f, 0.01f);
  EXPECT_NEAR(glm::dot(s.figure.forward(), Vec3(0, 0, 1)), 1.0f, 0.01f) << "faces the way it walked";
}

TEST(NavAgent, StopsAtStoppingDistanceHoldsWhilePausedAndSwitchedOff) {
  Sidewalks s;
  s.agent.stopping_distance = 5.0f;
  s.agent.set_destination({100.0f, 0.0f, 0.0f});
  s.world.time().time_scale = 0.0;
  testing::run_seconds(s.world, 1.0);
  EXPECT_EQ(s.figure.position(), Vec3(0.0f)) << "game time drives it";
  // Game time runs again before the agent is switched off, so the second standstill can only come
  // from the switch.
  s.world.time().time_scale = 1.0;
  s.agent.set_enabled(false);
  testing::run_seconds(s.world, 1.0);
  EXPECT_EQ(s.figure.position(), Vec3(0.0f)) << "an agent switched off stands";
  s.agent.set_enabled(true);
  testing::run_seconds(s.world, 15.0);
  EXPECT_TRUE(s.agent.has_arrived());
  // Stops 5 m short of 100; 15 seconds would have allowed 150 m.
  EXPECT_NEAR(s.figure.position().x, 95.0f, 0.01f);
}

TEST(NavAgent, UnreachableDestinationIsReportedAndTheAgentStands) {
  Sidewalks s;
  s.agent.set_destination({500.0f, 0.0f, 499.0f});   // beside the lone node
  EXPECT_EQ(s.agent.path_status(), NavPathStatus::invalid);
  EXPECT_FALSE(s.agent.has_arrived());
  EXPECT_TRUE(std::isinf(s.agent.remaining_distance()));
  testing::run_seconds(s.world, 1.0);
  EXPECT_EQ(s.figure.position(), Vec3(0.0f));
  EXPECT_TRUE(s.world.log().contains("no walkable path"));

  // Without any graph: the same report, no crash.
  World empty;
  NavAgent& lost = empty.create("Lost").add_component<NavAgent>();
  lost.set_destination({1, 0, 1});
  empty.tick();
  EXPECT_EQ(lost.path_status(), NavPathStatus::invalid);
}

}  // namespace
}  // namespace dealership
