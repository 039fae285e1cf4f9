// The interface's one look: the palette, the font file, and the sizes that follow the
// window's height, shared by the game's panels (ui_panels.h) and the window's own
// overlays (hud.h).
//
// Offers: the palette (packed RGBA as ImGui packs it), the font files looked for in
// order (Inter from fonts-inter, Noto Sans from fonts-noto-core, then the DejaVu Sans
// every Debian system with fonts has) and the first of them that exists, the text size
// and corner rounding for a window height (the reference layout is 720 pixels tall),
// and ImGui's style coloured from the palette.
// Does not offer: drawing (ui_shapes.h), layout (ui_layout.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

struct ImGuiStyle;

namespace dealership::ui_theme {

constexpr std::uint32_t rgba(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a = 255) {
  return (a << 24) | (b << 16) | (g << 8) | r;
}

// One palette: a deep slate ground, warm gold for money, a clear blue for action.
inline constexpr std::uint32_t kPanel = rgba(24, 30, 42, 232);
inline constexpr std::uint32_t kPanelEdge = rgba(255, 255, 255, 28);
inline constexpr std::uint32_t kStrip = rgba(16, 20, 30, 190);      // HUD strips over the view
inline constexpr std::uint32_t kText = rgba(240, 243, 248);
inline constexpr std::uint32_t kTextDim = rgba(176, 186, 204);
inline constexpr std::uint32_t kAccent = rgba(66, 133, 244);
inline constexpr std::uint32_t kAccentLight = rgba(120, 172, 255);
inline constexpr std::uint32_t kTrack = rgba(255, 255, 255, 36);
inline constexpr std::uint32_t kGold = rgba(246, 190, 40);
inline constexpr std::uint32_t kGoldDark = rgba(178, 120, 12);
inline constexpr std::uint32_t kDiamond = rgba(110, 214, 255);
inline constexpr std::uint32_t kDiamondDark = rgba(40, 128, 200);
inline constexpr std::uint32_t kBadge = rgba(226, 58, 52);
inline constexpr std::uint32_t kBadgeEdge = rgba(255, 214, 90);
inline constexpr std::uint32_t kBubbleRight = rgba(44, 58, 84, 245);
inline constexpr std::uint32_t kBubbleLeft = rgba(58, 66, 80, 245);
inline constexpr std::uint32_t kKeyCap = rgba(236, 240, 246);
inline constexpr std::uint32_t kKeyCapText = rgba(24, 30, 42);
inline constexpr std::uint32_t kDisabledVeil = rgba(20, 24, 32, 150);
inline constexpr std::uint32_t kHoverEdge = rgba(255, 255, 255, 200);

inline constexpr float kReferenceWidth = 1280.0f;
inline constexpr float kReferenceHeight = 720.0f;
inline constexpr float kBaseTextPixels = 18.0f;   // at the reference height
// The atlas is rasterised this many times larger than the base size so text stays
// sharp when a tall window draws it bigger.
inline constexpr float kAtlasOversize = 2.0f;

// Font files in the order they are tried.
std::span<const std::filesystem::path> font_files();
// The first of `candidates` that is a readable file; nullopt when none is.
std::optional<std::filesystem::path> first_font(std::span<const std::filesystem::path> candidates);

// Text pixels for the window's height; never below a readable minimum.
float text_pixels(float window_height);
// Corner radius of a box of `height` pixels: round, never a pill past a fixed share.
float rounding(float height);

// Pictures the theme draws itself instead of a file: chat bubbles with their tail on
// one side, the badge that marks an offer, the strip behind a confirmation line.
enum class ThemeShape { None, BubbleRight, BubbleLeft, Badge, Strip };
ThemeShape shape_for_sprite(std::string_view sprite);
// Captions that get an icon in front of them: the balances.
enum class ThemeIcon { None, Coin, Diamond };
ThemeIcon icon_for_caption(std::string_view text);

// ImGui's own widgets (sliders, ticks, fields) in the palette, rounded.
void apply_style(ImGuiStyle& style);

}  // namespace dealership::ui_theme
