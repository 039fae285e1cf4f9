/*
 * Builds a three-column table of actions, keys and pad buttons afresh on each call, from
 * control_lines() followed by window_control_lines(). The text is measured at the wanted size,
 * shrunk if the columns are too wide for the place, then drawn over a panel, row by row until the
 * height runs out.
 */
#include "app/window/controls_list.h"

#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/window/input_bindings.h"
#include "app/window/ui_shapes.h"
#include "app/window/ui_theme.h"

namespace dealership {
namespace {

constexpr float kListText = 14.0f;      // reference pixels, before fitting the place

// Two names "A" and "B" give "A, B"; an empty list gives "-", so the cell is not left blank.
std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "-" : out;
}

}  // namespace

void draw_controls_list(ImDrawList* draw, ImFont* font, const UiRect& rect, float scale) {
  ImFont* f = font ? font : ImGui::GetFont();
  std::vector<ControlLine> lines = control_lines();
  for (ControlLine& line : window_control_lines()) lines.push_back(std::move(line));
  struct Row { std::string action, keys, pad; };
  std::vector<Row> rows{{"On a desktop", "Keyboard", "Pad"}};
  for (const ControlLine& line : lines) rows.push_back({std::string(line.action), joined(line.keys), joined(line.pad)});
  // Columns as wide as their longest entry; the text shrinks until the three fit.
  float size = kListText * scale;
  // Reads `size` by reference, so the columns must be measured before `size` is shrunk below.
  const auto width_of = [&](const std::string& text) { return f->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str()).x; };
  float columns[3] = {0, 0, 0};
  for (const Row& r : rows) {
    columns[0] = std::max(columns[0], width_of(r.action));
    columns[1] = std::max(columns[1], width_of(r.keys));
    columns[2] = std::max(columns[2], width_of(r.pad));
  }
  const float gap = size * 1.2f;
  // Three gaps: half at each edge and a whole one between neighbouring columns, as `xs` lays them
  // out.
  const float needed = columns[0] + columns[1] + columns[2] + gap * 3.0f;
  // Never above 1, so text is not enlarged: 600 needed in a width of 450 gives 0.75. `gap` stays
  // unshrunk, hence `gap * fit` below.
  const float fit = std::min(1.0f, rect.width / needed);
  size *= fit;
  for (float& c : columns) c *= fit;
  const float row = size * 1.45f;
  const float height = std::min(rect.height, row * static_cast<float>(rows.size()) + size * 0.6f);
  ui_shapes::box(draw, ImVec2(rect.x, rect.y), ImVec2(rect.x + rect.width, rect.y + height), ui_theme::kPanel, false);
  const float xs[3] = {rect.x + gap * fit * 0.5f, rect.x + gap * fit * 1.5f + columns[0],
                       rect.x + gap * fit * 2.5f + columns[0] + columns[1]};
  float y = rect.y + size * 0.4f;
  // A row is drawn only if its whole text height fits: at size 10 in a height of 40, rows start at
  // 4 and 18.5, and the one at 33 is dropped.
  for (std::size_t i = 0; i < rows.size() && y + size <= rect.y + height; ++i, y += row) {
    const ImU32 colour = i == 0 ? ui_theme::kAccentLight : ui_theme::kText;
    draw->AddText(f, size, ImVec2(xs[0], y), i == 0 ? ui_theme::kTextDim : colour, rows[i].action.c_str());
    draw->AddText(f, size, ImVec2(xs[1], y), colour, rows[i].keys.c_str());
    draw->AddText(f, size, ImVec2(xs[2], y), colour, rows[i].pad.c_str());
  }
}

}  // namespace dealership
