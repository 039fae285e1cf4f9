// The characters the window's font atlas holds.
//
// Offers: font_glyph_ranges(), the ranges the window loads its font with: printable
// Latin-1, the typographic punctuation the game's own lines use (’ “ ” – — …), and
// every character of the assets' text files (assets/*.json), so a line from the data
// never shows '?' for a missing glyph. A test checks the code's string literals against
// the same ranges.
// Does not offer: fonts or glyphs beyond the Basic Multilingual Plane.
#pragma once

#include <imgui.h>

#include <filesystem>
#include <vector>

namespace dealership {

// Zero-terminated (first, last) pairs as ImFontAtlas::AddFont* keep a pointer to; the
// vector must outlive the atlas build.
std::vector<ImWchar> font_glyph_ranges(const std::filesystem::path& assets);
// True when `c` lies in the zero-terminated `ranges`.
bool in_glyph_ranges(const std::vector<ImWchar>& ranges, unsigned int c);

}  // namespace dealership
