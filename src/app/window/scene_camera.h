// The scene's own cameras as the window draws from them: while one is shown (seated in
// the auction hall, a gate opening) the view is that camera's instead of the follow
// camera's.
//
// Offers: SceneView (eye, focus, view and projection of whichever camera the frame
// uses), shown_scene_camera (the shown Camera of the highest depth) and
// the two matrices every view of the scene is made of (look_from, perspective).
// Does not offer: the follow camera (follow_camera.h), which keeps following the player
// meanwhile, so the view goes back to it smoothly when the scene's camera is hidden.
#pragma once

#include <optional>

#include "platform/math.h"

namespace dealership {

class World;

struct SceneView {
  Vec3 eye{};
  Vec3 focus{};           // a point ahead of the eye: the shadows are fitted around it
  Mat4 view{1.0f};
  float field_of_view = 60.0f;   // degrees, top to bottom

  Mat4 projection(float aspect) const;
};

// The view matrix of an eye looking at `focus` with the world's up kept up.
Mat4 look_from(Vec3 eye, Vec3 focus);
// A perspective of `field_of_view` degrees top to bottom, 0.1 to 500 m.
Mat4 perspective(float field_of_view, float aspect);

// The view from the shown Camera of `world`, or nullopt when none is shown.
std::optional<SceneView> shown_scene_camera(const World& world);

}  // namespace dealership
