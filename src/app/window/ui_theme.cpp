/*
 * Answers the theme's questions from fixed tables and simple formulas: which font file to load,
 * which shape or icon stands for a name, and how large text and corners are. Apart from opening
 * font files to test them, the lookups depend on their arguments alone. apply_style writes the
 * palette into the ImGui style it is handed.
 */
#include "app/window/ui_theme.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <fstream>

namespace dealership::ui_theme {
namespace {

// font_files() hands out a view of this array, so it must outlive the callers' use; the order is
// the order of preference.
const std::array<std::filesystem::path, 3> kThemeFontFiles{
    "/usr/share/fonts/opentype/inter/Inter-Medium.otf",
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

constexpr float kMinTextPixels = 11.0f;
constexpr float kRoundShare = 0.22f;    // of the box's height
constexpr float kMaxRounding = 14.0f;

struct SpriteShapeName { std::string_view sprite; ThemeShape shape; };
constexpr std::array kThemeSprites{SpriteShapeName{"chat_bubble_right", ThemeShape::BubbleRight},
                                   SpriteShapeName{"chat_bubble_left", ThemeShape::BubbleLeft},
                                   SpriteShapeName{"badge", ThemeShape::Badge},
                                   SpriteShapeName{"toast", ThemeShape::Strip}};
struct CaptionIcon { std::string_view caption; ThemeIcon icon; };
constexpr std::array kCaptionIcons{CaptionIcon{"Coins", ThemeIcon::Coin}, CaptionIcon{"Diamonds", ThemeIcon::Diamond}};

// Relies on rgba() packing red in the lowest byte, the order ImGui's conversion reads by default.
ImVec4 color_of(std::uint32_t packed) { return ImGui::ColorConvertU32ToFloat4(packed); }

}  // namespace

std::span<const std::filesystem::path> font_files() { return kThemeFontFiles; }

std::optional<std::filesystem::path> first_font(std::span<const std::filesystem::path> candidates) {
  for (const std::filesystem::path& file : candidates) {
    std::ifstream in(file, std::ios::binary);
    // Opening is not enough: on Linux a directory can open as a stream, and an empty file opens
    // too. Reading one byte ahead rules out both.
    if (in && in.peek() != std::char_traits<char>::eof()) return file;
  }
  return std::nullopt;
}

// The match is exact, case included; an unknown name gives None.
ThemeShape shape_for_sprite(std::string_view sprite) {
  for (const SpriteShapeName& s : kThemeSprites) {
    if (s.sprite == sprite) return s.shape;
  }
  return ThemeShape::None;
}

ThemeIcon icon_for_caption(std::string_view text) {
  for (const CaptionIcon& c : kCaptionIcons) {
    if (c.caption == text) return c.icon;
  }
  return ThemeIcon::None;
}

float text_pixels(float window_height) {
  // Scales with height alone: 1080 pixels give 27, while 360 would give 9 and is raised to 11. The
  // minimum takes over below 440.
  return std::max(kMinTextPixels, kBaseTextPixels * window_height / kReferenceHeight);
}

// A 40 pixel box gets 8.8; from about 64 pixels up the radius stays at 14.
float rounding(float height) { return std::clamp(height * kRoundShare, 0.0f, kMaxRounding); }

void apply_style(ImGuiStyle& style) {
  style.FrameRounding = 6.0f;
  style.GrabRounding = 6.0f;
  style.WindowRounding = 10.0f;
  style.GrabMinSize = 14.0f;
  style.FramePadding = ImVec2(8.0f, 5.0f);
  // Only the entries set below change; the rest keep what the style held before, so a base style
  // has to be applied first.
  ImVec4* c = style.Colors;
  c[ImGuiCol_Text] = color_of(kText);
  c[ImGuiCol_TextDisabled] = color_of(kTextDim);
  c[ImGuiCol_WindowBg] = color_of(kPanel);
  c[ImGuiCol_FrameBg] = color_of(kTrack);
  c[ImGuiCol_FrameBgHovered] = color_of(rgba(255, 255, 255, 56));
  c[ImGuiCol_FrameBgActive] = color_of(rgba(255, 255, 255, 72));
  c[ImGuiCol_SliderGrab] = color_of(kAccent);
  c[ImGuiCol_SliderGrabActive] = color_of(kAccentLight);
  c[ImGuiCol_CheckMark] = color_of(kAccentLight);
  c[ImGuiCol_Button] = color_of(kAccent);
  c[ImGuiCol_ButtonHovered] = color_of(kAccentLight);
  c[ImGuiCol_ButtonActive] = color_of(kAccentLight);
  c[ImGuiCol_TitleBg] = color_of(kPanel);
  c[ImGuiCol_TitleBgActive] = color_of(kPanel);
  c[ImGuiCol_Border] = color_of(kPanelEdge);
}

}  // namespace dealership::ui_theme
