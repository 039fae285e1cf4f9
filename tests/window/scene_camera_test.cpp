// The window draws from the scene's own camera while one is shown: the hall's seat view
// while the player sits, a gate's while its car comes out, the follow camera again once
// the player stands up.
#include <gtest/gtest.h>

#include "app/window/scene_camera.h"
#include "auction/auction_flow.h"
#include "platform/packages/weather/weather_system.h"
#include "platform/render/camera.h"
#include "scenes/town_fixture.h"

namespace dealership {
namespace {

TEST(SceneCamera, TheShownCameraLooksAlongItsForward) {
  World world;
  EXPECT_FALSE(shown_scene_camera(world));
  GameObject& fixed = world.create("Fixed");
  fixed.add_component<Camera>().field_of_view = 40.0f;
  fixed.set_position({1, 2, 3});
  fixed.set_euler_angles({0, 90, 0});
  const auto view = shown_scene_camera(world);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->eye, Vec3(1, 2, 3));
  EXPECT_NEAR(view->focus.x - view->eye.x, 10.0f, 1e-4f) << "yaw 90 looks along +x";
  EXPECT_EQ(view->field_of_view, 40.0f);
  // The focus lies straight ahead in view space: on the view's -z axis.
  const Vec4 ahead = view->view * Vec4(view->focus, 1);
  EXPECT_NEAR(ahead.x, 0.0f, 1e-4f);
  EXPECT_NEAR(ahead.y, 0.0f, 1e-4f);
  EXPECT_LT(ahead.z, 0.0f);
  GameObject& over = world.create("Over");
  over.add_component<Camera>().depth = 1;
  EXPECT_EQ(shown_scene_camera(world)->field_of_view, 60.0f) << "the higher depth draws";
  over.set_active(false);
  fixed.set_active(false);
  EXPECT_FALSE(shown_scene_camera(world));
}

TEST(SceneCamera, TheHallsCamerasTakeTheViewWhileThePlayerSits) {
  testing::Town town;
  town.store().set_int("DayCount", 7);
  town.store().set_int("Coins", 100000);
  town.world.component<WeatherSystem>(town.gm().weatherSystem)->time_module()->set_hours(12.0f);
  AuctionFlow& flow = town.flow<AuctionFlow>();
  EXPECT_FALSE(shown_scene_camera(town.world)) << "walking: the follow camera";

  flow.ChairSit();
  auto view = shown_scene_camera(town.world);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->eye, town.world.get(flow.auctionCamera).position());
  const Vec3 stage = town.world.get(flow.auctionStage).position();
  EXPECT_GT(glm::dot(view->focus - view->eye, stage - view->eye), 0.0f) << "the seat's view faces the stage";

  // The countdown, then the first gate opens: its camera watches the car come out.
  town.seconds(AuctionFlow::kSeatFade + flow.startCountdown + 0.2);
  view = shown_scene_camera(town.world);
  ASSERT_TRUE(view);
  const GameObject& gate_camera = town.world.get(flow.auctionGateCameras[0]);
  EXPECT_EQ(view->eye, gate_camera.position());
  const Vec3 gate = town.world.get(flow.auctionGates[0]).position();
  EXPECT_GT(glm::dot(view->focus - view->eye, gate - view->eye), 0.0f) << "it faces its gate";

  // Standing up while the gate is open gives the view back to the follow camera.
  flow.AuctionBack();
  EXPECT_FALSE(shown_scene_camera(town.world));
  town.seconds(AuctionFlow::kRollOn + 0.5);
  EXPECT_FALSE(shown_scene_camera(town.world)) << "the lot goes on without the player";
}

}  // namespace
}  // namespace dealership
