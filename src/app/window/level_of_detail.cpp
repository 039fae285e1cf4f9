/*
 * Measures each model's mesh for a box and a sphere, and swaps a model for a plainer one at a
 * distance. Boxes come first and give the spheres their centres; a shape's transform then carries
 * a sphere into the world. The tables are built on first use, indexed by model id and never
 * rebuilt, so a model added to models() afterwards gets only the fallbacks.
 */
#include "app/window/level_of_detail.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace dealership {
namespace {

struct DetailStep {
  std::string_view model, plainer;
  float from_metres;
};
// At 1280 x 720: a car 50 m off is about 40 pixels long, a wheel 35 m off about 12
// across (its spokes a pixel each), a head 15 m off about 15 high.
constexpr std::array kDetailSteps{
    DetailStep{"car_coupe", "car_coupe_far", 50.0f},     DetailStep{"car_sedan", "car_sedan_far", 50.0f},
    DetailStep{"car_hatchback", "car_hatchback_far", 50.0f}, DetailStep{"car_suv", "car_suv_far", 50.0f},
    DetailStep{"car_pickup", "car_pickup_far", 50.0f},   DetailStep{"car_van", "car_van_far", 50.0f},
    DetailStep{"car_wheel", "car_wheel_far", 35.0f},     DetailStep{"figure_head", "figure_head_far", 15.0f},
    DetailStep{"tree", "tree_far", 45.0f},               DetailStep{"street_lamp", "street_lamp_far", 45.0f},
    DetailStep{"bench", "bench_far", 30.0f},             DetailStep{"hedge", "hedge_far", 35.0f},
};

// One entry per model id; kNoModel marks a model that stays itself at every distance.
struct Plainer {
  ModelId model = kNoModel;
  float from_metres = 0.0f;
};

std::vector<ModelBox> all_model_boxes() {
  std::vector<ModelBox> out;
  for (const Model& model : models()) {
    // Starts inside out, so the first vertex sets both corners and a model without vertices still
    // has low above high at the end.
    Vec3 low(1e30f), high(-1e30f);
    for (const ModelPart& part : model.parts) {
      for (const ModelVertex& v : part.vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
      }
    }
    out.push_back(low.x <= high.x ? ModelBox{low, high} : ModelBox{});   // no vertices: a point
  }
  return out;
}

std::vector<ModelSphere> all_model_spheres() {
  std::vector<ModelSphere> out;
  const std::vector<Model>& all = models();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Model& model = all[i];
    const ModelBox& box = model_box(static_cast<ModelId>(i));
    ModelSphere s;
    if (!model.parts.empty()) {
      s.center = 0.5f * (box.low + box.high);
      for (const ModelPart& part : model.parts) {
        // The farthest vertex sets the radius, which is tighter than the box's half diagonal: a
        // ball of radius 1 keeps 1, not 1.73.
        for (const ModelVertex& v : part.vertices) s.radius = std::max(s.radius, glm::length(v.position - s.center));
      }
    }
    out.push_back(s);
  }
  return out;
}

std::vector<Plainer> all_plainer_models() {
  std::vector<Plainer> out(models().size());
  for (const DetailStep& step : kDetailSteps) {
    const ModelId near = find_model(step.model), far = find_model(step.plainer);
    // A row with either name unknown is dropped, so that model is drawn as itself.
    if (near != kNoModel && far != kNoModel) out[near] = {far, step.from_metres};
  }
  return out;
}

}  // namespace

const ModelBox& model_box(ModelId model) {
  // The meshes never change once built: their boxes neither.
  static const std::vector<ModelBox> boxes = all_model_boxes();
  static const ModelBox none{};
  return model < boxes.size() ? boxes[model] : none;
}

const ModelSphere& model_sphere(ModelId model) {
  // The meshes never change once built: their spheres neither.
  static const std::vector<ModelSphere> spheres = all_model_spheres();
  static const ModelSphere none{};
  return model < spheres.size() ? spheres[model] : none;
}

ModelSphere shape_sphere(const DrawShape& shape, ModelId model) {
  const ModelSphere& s = model_sphere(model);
  const Mat4& m = shape.transform;
  // The columns' lengths are the stretch along each axis. With scales 1, 2 and 1 a radius of 0.5
  // becomes 1.0, which covers the shape whichever way it is turned.
  const float stretch = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
  return {Vec3(m * Vec4(s.center, 1.0f)), s.radius * stretch};
}

ModelId detail_model(ModelId model, float metres) {
  static const std::vector<Plainer> plainer = all_plainer_models();
  if (model >= plainer.size() || plainer[model].model == kNoModel) return model;
  // The switch falls on the distance itself: car_coupe stays at 49.9 m and becomes car_coupe_far
  // at 50.
  return metres >= plainer[model].from_metres ? plainer[model].model : model;
}

}  // namespace dealership
