// The scaled view drawn onto the window: one textured quad over the whole window.
//
// Offers: ViewStretch (init() builds its program; draw() covers the window's
// framebuffer with a view texture, each view pixel copied to a whole block of window
// pixels when stretches_by_whole_pixels(), blended between neighbours otherwise; its
// rows upside down for a composed frame, composed_frame.h).
// On software GL a quad with one texture tap and no blending costs about a third less
// than glBlitFramebuffer, which goes through the driver's general blit path. Needs a
// current 3.3 core context for its whole life.
// Does not offer: drawing the view itself (gl_renderer.h) or the interface over it.
#pragma once

#include <string>

#include "app/window/quality_levels.h"

namespace dealership {

class ViewStretch {
 public:
  enum class Rows : bool { Upright, UpsideDown };
  ViewStretch() = default;
  ViewStretch(const ViewStretch&) = delete;
  ViewStretch& operator=(const ViewStretch&) = delete;
  ~ViewStretch();
  // False with `error` set when the driver refuses the program.
  bool init(std::string& error);
  // Into the bound draw framebuffer, which is `window` pixels; `texture` holds `view`.
  void draw(unsigned texture, PixelSize view, PixelSize window, Rows rows = Rows::Upright) const;

 private:
  unsigned program_ = 0, vao_ = 0;
  int upside_down_ = -1;
};

}  // namespace dealership
