// The camera of the small 3D view on a car's sheet (drawn into an OffscreenTarget).
//
// Offers: preview_camera() (a view turning about an object's upright axis that frames a
// car-sized thing).
// Does not offer: the target (offscreen_target.h) or drawing (GlRenderer::draw_into).
#pragma once

#include "platform/math.h"

namespace dealership {

struct PreviewCamera {
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Vec3 eye{};
};
// Looking at `centre` from `distance` metres away and a little above, turned
// `degrees` about the upright axis (the scene is left-handed: Z forward).
PreviewCamera preview_camera(Vec3 centre, float degrees, float distance, float aspect);

}  // namespace dealership
