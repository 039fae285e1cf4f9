// The window's picture put together offscreen when the view is drawn below full size:
// the view is stretched over it, the interface drawn on it, and the whole copied onto
// the window.
//
// Why: the window's framebuffer has a depth buffer, so on software GL every
// full-window 2D pass drawn there takes the driver's general path. A blue-first target
// of the window's size without depth is filled on its fast path for plain 2D (the
// stretch, the interface's plain shapes): about half the cost a pixel. Its rows are kept
// upside down: the driver keeps the window's rows from the top and a target's from the
// bottom, so an upside-down target reaches the window as a copy of memory, not a flip.
//
// Offers: ComposedFrame. begin() binds it at the window's size (false: the driver
// refused it, draw on the window); what is drawn into it must be upside down (rows from
// the top: ViewStretch's Rows::UpsideDown, turn_upside_down() for the interface);
// finish() copies it onto the window's framebuffer, binds that and ends the frame's use.
// Needs a current 3.3 core context for its whole life.
// Does not offer: drawing the view or the interface.
#pragma once

#include "app/window/offscreen_target.h"
#include "app/window/quality_levels.h"

namespace dealership {

class ComposedFrame {
 public:
  // Binds the target at `window`'s size for this frame; false when it cannot be made.
  bool begin(PixelSize window);
  // Whether this frame is being composed (begin() succeeded, finish() not yet called).
  bool in_use() const { return in_use_; }
  // Binds the target again (after drawing elsewhere, the car sheet's view).
  void bind() const;
  // Onto the window's framebuffer, which is left bound; nothing when not in use.
  void finish();
  // Gives the target's memory back (a frame drawn at full size needs none).
  void release();

 private:
  OffscreenTarget target_{OffscreenTarget::Depth::Without};
  bool in_use_ = false;
};

}  // namespace dealership
