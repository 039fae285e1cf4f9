/*
 * Keeps a square depth texture and the framebuffer that renders into it, made together and freed
 * together. ensure() has to succeed before begin(), and the texture can be sampled once the depth
 * pass is drawn. The GL context must still be current when a map is released, by the destructor
 * too.
 */
#include "app/window/shadow_map.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

namespace dealership {

void ShadowMap::release() {
  if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
  if (texture_ != 0) glDeleteTextures(1, &texture_);
  fbo_ = texture_ = 0;
  resolution_ = 0;
}

bool ShadowMap::ensure(int resolution) {
  if (texture_ != 0 && resolution_ == resolution) return true;
  release();
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
               nullptr);
  // Linear with compare: each tap is a 2x2 blend of lit and shaded texels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  // Beyond the map all is lit.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  // Under LEQUAL a border depth of 1 passes for any reference depth up to 1.
  const float border[4] = {1, 1, 1, 1};
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  // There is no colour attachment, so colour drawing and reading are switched off for this
  // framebuffer.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    release();
    return false;
  }
  resolution_ = resolution;
  return true;
}

void ShadowMap::begin() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  // The framebuffer and viewport stay set afterwards; the caller restores its own after the depth
  // pass.
  glViewport(0, 0, resolution_, resolution_);
  glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace dealership
