// The sun's depth map: a depth texture that compares (sampler2DShadow, filtered so one
// tap blends four texels) and the framebuffer that draws into it.
//
// Offers: ShadowMap::ensure() (made or remade at a resolution; false when the driver
// refuses), begin() (binds and clears it for the depth pass), texture().
// Needs a current GL 3.3 context. Does not offer: what to draw (gl_renderer.cpp).
#pragma once

namespace dealership {

class ShadowMap {
 public:
  ShadowMap() = default;
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;
  ~ShadowMap() { release(); }

  bool ensure(int resolution);
  // Frees the map (a level without shadows keeps no memory for it).
  void release();
  void begin() const;
  unsigned texture() const { return texture_; }
  int resolution() const { return resolution_; }

 private:
  unsigned fbo_ = 0, texture_ = 0;
  int resolution_ = 0;
};

}  // namespace dealership
