/*
 * Keeps one framebuffer with its attachments and remakes them only when the size or channel order
 * asked for changes. A successful bind() leaves the framebuffer bound for drawing, whether it was
 * reused or new; release() returns the object to its empty state, from which the next bind()
 * builds again.
 */
#include "app/window/offscreen_target.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include "app/window/gl_texture.h"

namespace dealership {

OffscreenTarget::~OffscreenTarget() { release(); }

void OffscreenTarget::release() {
  if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
  if (texture_ != 0) glDeleteTextures(1, &texture_);
  if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
  // Zero marks "not made", so a second release deletes nothing and bind() cannot take its reuse
  // path.
  fbo_ = texture_ = depth_ = 0;
  width_ = height_ = 0;
}

bool OffscreenTarget::bind(int width, int height, Order order) {
  if (width <= 0 || height <= 0) return false;
  if (fbo_ != 0 && width == width_ && height == height_ && order == order_) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return true;
  }
  release();
  // Blue-first: an unsized format given blue-first rows, which the driver keeps as they are.
  texture_ = order == Order::BlueFirst ? make_clamped_texture(GL_RGBA, width, height, GL_BGRA, nullptr)
                                       : make_clamped_texture(GL_RGBA8, width, height, GL_RGBA, nullptr);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  if (depth_wanted_ == Depth::With) {
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // With stencil: the scene marks the ground its shadows are laid over (ground_shadows.h).
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  // The size and order are recorded only past this check; a refused target is dropped whole, so
  // the next bind() tries afresh.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    release();
    return false;
  }
  width_ = width;
  height_ = height;
  order_ = order;
  return true;
}

}  // namespace dealership
