// People as low-poly jointed figures: the meshes of their parts and their poses.
//
// Offers: figure_models() (the parts "figure_hips", "figure_torso", "figure_head",
// "figure_upper_arm", "figure_lower_arm", "figure_upper_leg", "figure_lower_leg", each
// with its origin at the joint it hangs from and +Z forward; "figure_head_far" is the
// head's plainer model for far off), FigurePose and
// pick_figure_pose() (idle, walk, run, sit, drive from the figure's state), and
// pose_figure(): where each part goes in the figure's space (feet on y = 0, facing +Z;
// for the seated poses the origin is the seat) at a point of its cycle.
// Does not offer: reading the scene (scene_shapes.h) or clothing colours per role.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "app/window/model_mesh.h"

namespace dealership {

enum class FigurePose { Idle, Walk, Run, Sit, Drive };

// Metres per second below which a figure stands, and from which it runs.
inline constexpr float kFigureWalkFrom = 0.2f;
inline constexpr float kFigureRunFrom = 3.2f;

// Seated wins over moving: a driver's seat moves with the car.
FigurePose pick_figure_pose(float speed, bool seated, bool driving);
// Metres covered by one whole cycle (two steps) of a moving pose; 0 for the others.
float figure_stride(FigurePose pose);

// What colours a part: the shirt (torso, upper arms), the trousers (hips, legs), or
// nothing (the head and the forearms are skin and hair).
enum class FigureCloth { Shirt, Trousers, None };

struct PosedPart {
  std::string_view model;
  Mat4 transform{1.0f};    // the part's space to the figure's
  FigureCloth cloth = FigureCloth::None;
};
inline constexpr std::size_t kFigureParts = 11;

// The figure's parts in `pose`; `cycle` counts cycles (walk and run: strides done;
// idle: seconds, for its breathing), only its fraction matters.
std::array<PosedPart, kFigureParts> pose_figure(FigurePose pose, float cycle);

std::vector<Model> figure_models();

}  // namespace dealership
