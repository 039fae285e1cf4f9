// An offscreen picture the renderer draws into: a colour texture and, unless made
// without, its depth and stencil buffer. The view at a render scale below 1 (stretched
// onto the window afterwards), the car sheet's turning car (shown by the interface as an
// image) and the window's composed picture (composed_frame.h) are each one.
// The colour is red-first, or blue-first as the window's pixels are: software GL then
// samples it, and fills a target without depth, on its fast path for plain 2D (LOW's
// composed frame); a blended stretch of a blue-first view measured slower.
//
// Offers: OffscreenTarget (made or remade at a size when bound; needs the GL context for
// its whole life; release() gives its memory back until the next bind).
// Does not offer: drawing (GlRenderer), or the stretch onto the window.
#pragma once

namespace dealership {

class OffscreenTarget {
 public:
  enum class Depth : bool { Without, With };
  enum class Order : bool { RedFirst, BlueFirst };
  explicit OffscreenTarget(Depth depth = Depth::With) : depth_wanted_(depth) {}
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;
  ~OffscreenTarget();
  // Binds the target at `width` x `height` pixels in `order`; false when the driver refuses it.
  bool bind(int width, int height, Order order = Order::RedFirst);
  void release();
  unsigned framebuffer() const { return fbo_; }
  unsigned texture() const { return texture_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  unsigned fbo_ = 0, texture_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  Order order_ = Order::RedFirst;
  Depth depth_wanted_;
};

}  // namespace dealership
