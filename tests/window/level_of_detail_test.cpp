#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/window/draw_batches.h"
#include "app/window/level_of_detail.h"
#include "mesh_bounds.h"
#include "platform/packages/vehicle/car_fixture.h"
#include "platform/physics/physics_fixture.h"

namespace dealership {
namespace {

using testing::bounds_of;
using testing::model_named;

std::size_t triangles_of(const Model& model) {
  std::size_t n = 0;
  for (const ModelPart& part : model.parts) n += part.indices.size() / 3;
  return n;
}

// Each plainer model fills the same box as its near one (so the switch does not pop)
// with a fraction of its triangles, and is drawn only from its distance on.
TEST(LevelOfDetail, PlainerModelsFillTheSameBoxWithFewerTriangles) {
  const struct {
    const char* near;
    float from_metres;
    float tolerance;   // the boxes' corners may differ by (model units: metres, or the
                       // 1 m block of pieces sized by their extents), a pixel or two there
  } cases[] = {
      {"car_coupe", 50, 0.12f}, {"car_sedan", 50, 0.12f}, {"car_hatchback", 50, 0.12f}, {"car_suv", 50, 0.12f},
      {"car_pickup", 50, 0.12f}, {"car_van", 50, 0.12f},  {"car_wheel", 35, 0.03f},      {"figure_head", 15, 0.04f},
      {"tree", 45, 0.3f},        {"street_lamp", 45, 0.1f}, {"bench", 30, 0.14f},        {"hedge", 35, 0.05f},
  };
  // A far car stands on its own tyres: it stands for the body and the wheels at their mounts.
  const auto near_bounds = [](std::string_view name) {
    testing::Bounds b = bounds_of(model_named(name));
    if (!name.starts_with("car_") || name == "car_wheel") return b;
    for (const Vec3 mount : {Vec3(-0.8f, 0.35f, 1.3f), Vec3(0.8f, 0.35f, 1.3f), Vec3(-0.8f, 0.35f, -1.3f),
                             Vec3(0.8f, 0.35f, -1.3f)}) {
      const testing::Bounds wheel = bounds_of(model_named("car_wheel"), Surface::Count, glm::translate(Mat4(1.0f), mount));
      b.add(wheel.lo);
      b.add(wheel.hi);
    }
    return b;
  };
  const auto near_triangles = [](std::string_view name) {
    const std::size_t n = triangles_of(model_named(name));
    return !name.starts_with("car_") || name == "car_wheel" ? n : n + 4 * triangles_of(model_named("car_wheel"));
  };
  for (const auto& c : cases) {
    const std::string far_name = std::string(c.near) + "_far";
    const ModelId near = find_model(c.near), far = find_model(far_name);
    ASSERT_NE(far, kNoModel) << far_name;
    EXPECT_EQ(detail_model(near, c.from_metres - 0.5f), near) << c.near;
    EXPECT_EQ(detail_model(near, c.from_metres), far) << c.near;
    EXPECT_EQ(detail_model(far, 1000.0f), far) << "a plainer model has no plainer one: " << far_name;
    EXPECT_LE(2 * triangles_of(model_named(far_name)), near_triangles(c.near)) << c.near;
    const testing::Bounds a = near_bounds(c.near), b = bounds_of(model_named(far_name));
    EXPECT_LT(glm::length(a.lo - b.lo), c.tolerance) << c.near;
    EXPECT_LT(glm::length(a.hi - b.hi), c.tolerance) << c.near;
  }
  EXPECT_EQ(detail_model(find_model("building"), 1000.0f), find_model("building")) << "no table row: always itself";
}

// A car far off is its plainer body on its own tyres: its wheel objects are not sent,
// and the view batches the plainer model; near, the body and its four turning wheels.
TEST(LevelOfDetail, AFarCarIsOnePlainerShapeANearOneHasItsWheels) {
  World world;
  testing::make_ground(world, 500.0f);
  GameObject& car = testing::make_car(world, {0.0f, 1.0f, 0.0f});
  car.tag = "Cars";
  testing::run_seconds(world, 0.5);
  const auto models_seen_from = [&](Vec3 eye) {
    const SceneDrawing drawn = scene_drawing(world, nullptr, eye);
    const Mat4 view = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 500.0f) *
                      glm::lookAt(eye, car.position(), Vec3(0, 1, 0));
    BatchedShapes batches;
    batch_shapes(drawn.shapes, eye, view, batches);
    std::vector<std::pair<ModelId, std::uint32_t>> out;
    for (const DrawBatch& b : batches.batches) {
      if (b.model != shape_model(DrawShape{})) out.emplace_back(b.model, b.count);   // not the bare ground box
    }
    return out;
  };
  using Seen = std::vector<std::pair<ModelId, std::uint32_t>>;
  EXPECT_EQ(models_seen_from(car.position() + Vec3(0, 3, 8)),
            (Seen{{find_model("car_wheel"), 4}, {find_model("car_sedan"), 1}}));
  EXPECT_EQ(models_seen_from(car.position() + Vec3(0, 3, 40)),
            (Seen{{find_model("car_wheel_far"), 4}, {find_model("car_sedan"), 1}}));
  EXPECT_EQ(models_seen_from(car.position() + Vec3(0, 5, 90)), (Seen{{find_model("car_sedan_far"), 1}}));
}

}  // namespace
}  // namespace dealership
