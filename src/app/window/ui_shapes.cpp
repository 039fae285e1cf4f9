/*
 * Appends filled polygons, circles, lines and text to an ImGui draw list, which paints in call
 * order, so later parts cover earlier ones and the order of calls makes the look. Nothing is kept
 * between calls. Most sizes are shares of the radius, box or text size passed in. A key cap takes
 * three steps: the measured width goes to both the face and the label, which line up only when
 * given the same position and text size.
 */
#include "app/window/ui_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace dealership::ui_shapes {
namespace {

using ui_theme::rgba;

constexpr ImU32 kSheen = rgba(255, 255, 255, 22);
constexpr int kBadgeSpikes = 14;

void coin(ImDrawList* draw, ImVec2 c, float r) {
  draw->AddCircleFilled(c, r, ui_theme::kGoldDark, 24);
  // The smaller gold disc leaves a dark rim 0.14 of the radius wide.
  draw->AddCircleFilled(c, r * 0.86f, ui_theme::kGold, 24);
  draw->AddCircle(c, r * 0.6f, ui_theme::kGoldDark, 20, std::max(1.0f, r * 0.12f));
  draw->AddCircleFilled(ImVec2(c.x - r * 0.35f, c.y - r * 0.38f), r * 0.16f, rgba(255, 244, 200, 220), 10);
}

void diamond(ImDrawList* draw, ImVec2 c, float r) {
  // Crown (a flat top) over a pavilion pointing down, with two facet lines.
  const ImVec2 tl(c.x - r * 0.55f, c.y - r * 0.7f), tr(c.x + r * 0.55f, c.y - r * 0.7f);
  const ImVec2 ml(c.x - r, c.y - r * 0.2f), mr(c.x + r, c.y - r * 0.2f), bottom(c.x, c.y + r);
  const std::array crown{tl, tr, mr, ml};
  draw->AddConvexPolyFilled(crown.data(), static_cast<int>(crown.size()), ui_theme::kDiamond);
  draw->AddTriangleFilled(ml, mr, bottom, ui_theme::kDiamondDark);
  // The lighter middle facet goes over the dark pavilion and shares its bottom point, so a dark
  // facet stays visible on either side.
  draw->AddTriangleFilled(ImVec2(c.x - r * 0.3f, c.y - r * 0.2f), ImVec2(c.x + r * 0.3f, c.y - r * 0.2f), bottom,
                          ui_theme::kDiamond);
  draw->AddLine(tl, ImVec2(c.x - r * 0.3f, c.y - r * 0.2f), rgba(255, 255, 255, 160), 1.0f);
  draw->AddLine(tr, ImVec2(c.x + r * 0.3f, c.y - r * 0.2f), rgba(255, 255, 255, 160), 1.0f);
}

}  // namespace

void box(ImDrawList* draw, ImVec2 a, ImVec2 b, ImU32 fill, bool lit) {
  const float round = ui_theme::rounding(b.y - a.y);
  draw->AddRectFilled(a, b, fill, round);
  // Translucent white lightens whatever fill the caller chose; only the top corners are rounded,
  // so the sheen ends in a straight edge at mid-height.
  if (lit) draw->AddRectFilled(a, ImVec2(b.x, (a.y + b.y) * 0.5f), kSheen, round, ImDrawFlags_RoundCornersTop);
  draw->AddRect(a, b, ui_theme::kPanelEdge, round, 0, 1.0f);
}

void fill_bar(ImDrawList* draw, ImVec2 a, ImVec2 b, float fill, ImU32 color) {
  const float round = (b.y - a.y) * 0.5f;
  draw->AddRectFilled(a, b, ui_theme::kTrack, round);
  const float f = std::clamp(fill, 0.0f, 1.0f);
  // The filled part is at least as wide as the bar is high, so its round ends keep their shape: in
  // a 200 by 20 bar, 0.05 gives 10 pixels, raised to 20. Zero draws the track alone.
  if (f > 0.0f) draw->AddRectFilled(a, ImVec2(a.x + std::max((b.x - a.x) * f, b.y - a.y), b.y), color, round);
}

void bubble(ImDrawList* draw, ImVec2 a, ImVec2 b, ImU32 fill, bool tail_right) {
  const float h = b.y - a.y;
  const float tail = std::min(h * 0.3f, 14.0f);
  // The tail hangs below the bubble's lower corner on the speaker's side.
  const ImVec2 body_b(b.x, b.y - tail * 0.5f);
  const float corner = tail_right ? b.x - tail * 1.6f : a.x + tail * 1.6f;
  const float tip = tail_right ? b.x - tail * 0.2f : a.x + tail * 0.2f;
  draw->AddRectFilled(a, body_b, fill, ui_theme::rounding(h) * 1.4f);
  // The tail's base sits one pixel inside the body so no gap shows between them. For a 40 pixel
  // high bubble the tail size is 12: the body ends 6 pixels above b.y and the tip reaches b.y.
  const ImVec2 t0(corner - tail * 0.6f, body_b.y - 1.0f), t1(corner + tail * 0.6f, body_b.y - 1.0f), t2(tip, b.y);
  if (tail_right) {
    draw->AddTriangleFilled(t0, t1, t2, fill);
  } else {
    draw->AddTriangleFilled(t1, t2, t0, fill);
  }
}

void badge(ImDrawList* draw, ImVec2 a, ImVec2 b) {
  const ImVec2 c((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
  const float r = std::min(b.x - a.x, b.y - a.y) * 0.5f;
  // A serrated rim: spikes around the disc, like a sale sticker.
  for (int i = 0; i < kBadgeSpikes; ++i) {
    const float step = 2.0f * std::numbers::pi_v<float> / kBadgeSpikes;
    const float t = step * static_cast<float>(i);
    const ImVec2 tip(c.x + std::cos(t) * r, c.y + std::sin(t) * r);
    // Base points lie half a step to either side of the tip, so neighbouring spikes share them.
    // They sit at 0.84 of the radius, under the 0.86 disc drawn next, which hides the joints.
    const ImVec2 l(c.x + std::cos(t - step * 0.5f) * r * 0.84f, c.y + std::sin(t - step * 0.5f) * r * 0.84f);
    const ImVec2 rr(c.x + std::cos(t + step * 0.5f) * r * 0.84f, c.y + std::sin(t + step * 0.5f) * r * 0.84f);
    draw->AddTriangleFilled(l, tip, rr, ui_theme::kBadgeEdge);
  }
  draw->AddCircleFilled(c, r * 0.86f, ui_theme::kBadgeEdge, 32);
  draw->AddCircleFilled(c, r * 0.78f, ui_theme::kBadge, 32);
}

void icon(ImDrawList* draw, ui_theme::ThemeIcon which, ImVec2 centre, float radius) {
  // ThemeIcon::None matches neither test and draws nothing.
  if (which == ui_theme::ThemeIcon::Coin) coin(draw, centre, radius);
  if (which == ui_theme::ThemeIcon::Diamond) diamond(draw, centre, radius);
}

float key_cap_width(ImFont* font, float text_size, const char* label) {
  const float pad = text_size * 0.35f;
  // The minimum keeps a one-letter cap from getting too narrow: at text size 20 it is 26 pixels
  // wide, against a face height of 27.
  return std::max(font->CalcTextSizeA(text_size, FLT_MAX, 0.0f, label).x + 2.0f * pad, text_size * 1.3f);
}

void key_cap_face(ImDrawList* draw, float text_size, ImVec2 at, float width) {
  const ImVec2 b(at.x + width, at.y + text_size * 1.35f);
  draw->AddRectFilled(ImVec2(at.x, at.y + 2.0f), ImVec2(b.x, b.y + 2.0f), rgba(0, 0, 0, 90), 4.0f);
  draw->AddRectFilled(at, b, ui_theme::kKeyCap, 4.0f);
}

void key_cap_label(ImDrawList* draw, ImFont* font, float text_size, ImVec2 at, float width, const char* label) {
  const ImVec2 extent = font->CalcTextSizeA(text_size, FLT_MAX, 0.0f, label);
  // The 1.35 must stay equal to the face's height factor in key_cap_face, or the label moves off
  // the vertical centre.
  draw->AddText(font, text_size, ImVec2(at.x + (width - extent.x) * 0.5f, at.y + (text_size * 1.35f - extent.y) * 0.5f),
                ui_theme::kKeyCapText, label);
}

}  // namespace dealership::ui_shapes
