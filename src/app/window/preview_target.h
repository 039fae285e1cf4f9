// An offscreen picture the renderer draws a small 3D view into (a car turning on its
// sheet) and the interface shows as an image: a colour texture and its depth buffer.
//
// Offers: PreviewTarget (made or remade at a size on first use; needs the GL context
// for its whole life), preview_camera() (a view turning about an object's upright axis
// that frames a car-sized thing).
// Does not offer: drawing (GlRenderer::draw_into).
#pragma once

#include "platform/math.h"

namespace dealership {

class PreviewTarget {
 public:
  PreviewTarget() = default;
  PreviewTarget(const PreviewTarget&) = delete;
  PreviewTarget& operator=(const PreviewTarget&) = delete;
  ~PreviewTarget();
  // Binds the target at `width` x `height` pixels; false when the driver refuses it.
  bool bind(int width, int height);
  unsigned texture() const { return texture_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void release();
  unsigned fbo_ = 0, texture_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

struct PreviewCamera {
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Vec3 eye{};
};
// Looking at `centre` from `distance` metres away and a little above, turned
// `degrees` about the upright axis (the scene is left-handed: Z forward).
PreviewCamera preview_camera(Vec3 centre, float degrees, float distance, float aspect);

}  // namespace dealership
