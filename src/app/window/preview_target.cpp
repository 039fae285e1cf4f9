#include "app/window/preview_target.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace dealership {
namespace {

constexpr float kPreviewRise = 0.35f;   // of the distance: the eye looks down a little

}  // namespace

PreviewTarget::~PreviewTarget() { release(); }

void PreviewTarget::release() {
  if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
  if (texture_ != 0) glDeleteTextures(1, &texture_);
  if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
  fbo_ = texture_ = depth_ = 0;
  width_ = height_ = 0;
}

bool PreviewTarget::bind(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  if (fbo_ != 0 && width == width_ && height == height_) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return true;
  }
  release();
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    release();
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

PreviewCamera preview_camera(Vec3 centre, float degrees, float distance, float aspect) {
  const float turn = glm::radians(degrees);
  const Vec3 eye = centre + Vec3(std::sin(turn) * distance, distance * kPreviewRise, std::cos(turn) * distance);
  // Mirror Z into GL's right-handed view space, as the follow camera does.
  const Mat4 mirror = glm::scale(Mat4(1.0f), Vec3(1, 1, -1));
  const Vec3 eye_m = Vec3(mirror * Vec4(eye, 1));
  const Vec3 centre_m = Vec3(mirror * Vec4(centre, 1));
  return PreviewCamera{glm::lookAt(eye_m, centre_m, Vec3(0, 1, 0)) * mirror,
                       glm::perspective(glm::radians(35.0f), std::max(aspect, 0.01f), 0.1f, 100.0f), eye};
}

}  // namespace dealership
