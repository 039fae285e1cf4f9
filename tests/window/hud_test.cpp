// The minimap overlay drawn by ImGui without a GPU: its draw list shows what it drew.
#include <gtest/gtest.h>

#include "imgui_frame_context.h"

#include <imgui.h>

#include "app/window/hud.h"
#include "platform/packages/minimap/map_route.h"
#include "platform/packages/minimap/minimap.h"
#include "platform/scene/world.h"

namespace dealership {
namespace {

struct HudTest : ::testing::Test {
  World world;
  Vec2 window{1280, 720};
  testing::ImGuiFrameContext imgui{window};


  // Vertices of the colour in the minimap's layer after one frame of the overlay.
  int vertices_of(std::uint32_t color, const SceneDrawing& scene = {}) {
    ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    draw_under_panels(world, HudState{.show_hints = false}, scene, window);
    ImGui::Render();
    int n = 0;
    for (const ImDrawVert& v : ImGui::GetBackgroundDrawList()->VtxBuffer) n += v.col == color ? 1 : 0;
    return n;
  }
};

TEST_F(HudTest, TheRouteLineShowsOnlyWhileItsObjectIsShown) {
  world.system<RoadNetwork>().set_roads(WaypointGraphDef{{{0, 0, 0}, {0, 0, 30}, {20, 0, 30}}, {{0, 1}, {1, 2}}});
  GameObject& shown = world.create("MapRoute");
  MapRoute& route = shown.add_component<MapRoute>();
  route.start_point = world.create("Car").id();
  GameObject& goal = world.create("Garage");
  goal.set_position({20, 0, 32});
  route.destination_point = goal.id();
  route.start_calculating();
  ASSERT_GE(route.points().size(), 3u);
  EXPECT_GT(vertices_of(kRouteLineColor), 0);
  shown.set_active(false);
  EXPECT_EQ(vertices_of(kRouteLineColor), 0);
}

TEST_F(HudTest, MarkersAreDrawnInTheirColour) {
  constexpr std::uint32_t kRed = 0xFF0000FFu;   // opaque red, as ImGui packs it
  SceneDrawing scene;
  EXPECT_EQ(vertices_of(kRed, scene), 0);
  scene.markers.push_back(MapMarker{{10, 0, 10}, {1, 0, 0, 1}});
  EXPECT_GT(vertices_of(kRed, scene), 0);
}

TEST_F(HudTest, TheCornerMapFollowsTheGamesSmallMap) {
  constexpr std::uint32_t kRed = 0xFF0000FFu;
  SceneDrawing scene;
  scene.markers.push_back(MapMarker{{10, 0, 10}, {1, 0, 0, 1}});
  GameObject& corner = world.create("miniMap");
  world.create("MiniMap").add_component<MiniMap>().small_map = corner.id();
  EXPECT_GT(vertices_of(kRed, scene), 0);
  corner.set_active(false);   // hidden while getting in or during a tow
  EXPECT_EQ(vertices_of(kRed, scene), 0);
}

}  // namespace
}  // namespace dealership
