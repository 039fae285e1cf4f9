// LOW's view stretched over the composed frame and copied onto the window, read back
// from a hidden window: needs a display (CTest runs these under Xvfb as
// window.composed_frame); without one they skip. The copy must come out the right way
// up, every block of window pixels the view pixel under it, and red still red: software
// GL's fast path swaps red and blue for some ways of writing a blue-first texel.
#include <gtest/gtest.h>

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include <array>
#include <string>

#include "app/window/composed_frame.h"
#include "app/window/offscreen_target.h"
#include "app/window/view_stretch.h"
#include "hidden_gl_window.h"

namespace dealership {
namespace {

constexpr PixelSize kWindowPx{256, 192};
constexpr PixelSize kViewPx{128, 96};

class ComposedFrameDrawn : public testing::HiddenGlWindowTest {
 protected:
  void SetUp() override { open_window("composed frame", kWindowPx.width, kWindowPx.height); }

  // The view: red above, blue below, a green column at its left edge.
  static void paint_view(OffscreenTarget& view) {
    ASSERT_TRUE(view.bind(kViewPx.width, kViewPx.height, OffscreenTarget::Order::BlueFirst));   // as LOW's view
    glEnable(GL_SCISSOR_TEST);
    const auto fill = [](int x, int y, int w, int h, float r, float g, float b) {
      glScissor(x, y, w, h);
      glClearColor(r, g, b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
    };
    fill(0, kViewPx.height / 2, kViewPx.width, kViewPx.height / 2, 1, 0, 0);
    fill(0, 0, kViewPx.width, kViewPx.height / 2, 0, 0, 1);
    fill(0, 0, 1, kViewPx.height, 0, 1, 0);
    glDisable(GL_SCISSOR_TEST);
  }

  static std::array<int, 3> window_pixel(int x, int y) {
    std::array<unsigned char, 4> p{};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    return {p[0], p[1], p[2]};
  }
};

TEST_F(ComposedFrameDrawn, TheStretchedViewReachesTheWindowTheRightWayUpInItsOwnColours) {
  OffscreenTarget view;
  paint_view(view);
  ViewStretch stretch;
  std::string error;
  ASSERT_TRUE(stretch.init(error)) << error;
  ComposedFrame frame;
  ASSERT_TRUE(frame.begin(kWindowPx));
  EXPECT_TRUE(frame.in_use());
  stretch.draw(view.texture(), kViewPx, kWindowPx, ViewStretch::Rows::UpsideDown);
  glFlush();   // as the renderer sends it: alone, on the driver's fast path
  frame.finish();
  EXPECT_FALSE(frame.in_use());

  using Rgb = std::array<int, 3>;
  EXPECT_EQ(window_pixel(128, 150), (Rgb{255, 0, 0})) << "top";
  EXPECT_EQ(window_pixel(128, 40), (Rgb{0, 0, 255})) << "bottom";
  // The view's one-pixel column is two window pixels wide, and no wider.
  EXPECT_EQ(window_pixel(1, 150), (Rgb{0, 255, 0}));
  EXPECT_EQ(window_pixel(2, 150), (Rgb{255, 0, 0}));
  // The rows meet where the view's halves do.
  EXPECT_EQ(window_pixel(128, kWindowPx.height / 2), (Rgb{255, 0, 0}));
  EXPECT_EQ(window_pixel(128, kWindowPx.height / 2 - 1), (Rgb{0, 0, 255}));
}

}  // namespace
}  // namespace dealership
