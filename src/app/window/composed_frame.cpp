#include "app/window/composed_frame.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

namespace dealership {

bool ComposedFrame::begin(PixelSize window) {
  in_use_ = target_.bind(window.width, window.height, OffscreenTarget::Order::BlueFirst);
  return in_use_;
}

void ComposedFrame::bind() const {
  if (in_use_) glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer());
}

void ComposedFrame::finish() {
  if (!in_use_) return;
  in_use_ = false;
  const int w = target_.width(), h = target_.height();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.framebuffer());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  // Read bottom row first: the upside-down rows come out the right way up, and the
  // driver, whose window rows run from the top, copies them as they lie.
  glBlitFramebuffer(0, h, w, 0, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ComposedFrame::release() {
  in_use_ = false;
  target_.release();
}

}  // namespace dealership
