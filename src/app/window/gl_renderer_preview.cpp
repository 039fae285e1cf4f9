// GlRenderer::draw_into: the small offscreen views the interface shows.
#include "app/window/gl_renderer.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>


namespace dealership {

bool GlRenderer::draw_into(OffscreenTarget& target, PixelSize size, const std::vector<DrawShape>& shapes,
                           const ViewCamera& camera, const SceneLight& light, const QualityDef& quality) {
  GLint framebuffer = 0;
  GLint viewport[4] = {0, 0, 0, 0};
  // Both are read before target.bind(), which moves the framebuffer binding, and put back at the
  // end whether or not the target was made.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
  glGetIntegerv(GL_VIEWPORT, viewport);
  const bool made = target.bind(size.width, size.height);
  if (made) {
    glViewport(0, 0, size.width, size.height);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!shapes.empty()) {
      // The view's batches are the frame's own again at the next draw().
      batch_shapes(shapes, camera.eye, camera.projection * camera.view, view_batches_);
      // upload_instances() appends the instances of both batch lists, so caster indices left from
      // the last frame would be looked up in this other list of shapes.
      shadow_batches_.clear();
      upload_instances(shapes);
      // The identity is only a filler for the shadow matrix: draw_scene() gets shadowed as false
      // and so picks variants with zero shadow taps.
      fill_frame_block(camera, light, Mat4{1.0f});
      draw_scene(light, quality, false, static_cast<double>(size.width) * size.height, true);
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  return made;
}

}  // namespace dealership
