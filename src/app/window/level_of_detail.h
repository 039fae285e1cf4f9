// How much of a model a shape needs at its distance from the eye, and where a shape
// lies for the passes that leave unseen ones out.
//
// Offers: model_box() and model_sphere() (a box and a sphere holding every vertex of a
// model, in its space),
// shape_sphere() (a shape's in the world) and detail_model(): a model's plainer one
// beyond a distance from one table (cars and their wheels, figures' heads, trees,
// lamps, benches, hedges), so on software GL a far car costs a few dozen triangles,
// not a thousand. The distances keep each switch below a few pixels of change at
// 1280 x 720.
// Does not offer: the plainer meshes (car_models.h, figure_models.h, prop_models.h).
#pragma once

#include "app/window/scene_shapes.h"

namespace dealership {

// A box holding every vertex of a model, in its space (a point without vertices).
struct ModelBox {
  Vec3 low{0.0f}, high{0.0f};
};
const ModelBox& model_box(ModelId model);

struct ModelSphere {
  Vec3 center{};
  float radius = 0.0f;
};
const ModelSphere& model_sphere(ModelId model);
// `model`'s sphere moved by the shape's transform (the radius by its largest stretch).
ModelSphere shape_sphere(const DrawShape& shape, ModelId model);

// The model to draw for `model` with its sphere's centre `metres` from the eye: itself
// near, its plainer model from the table's distance on.
ModelId detail_model(ModelId model, float metres);

}  // namespace dealership
