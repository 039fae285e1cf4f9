/*
 * Collects the characters the game's text needs into glyph ranges, starting from a fixed base and
 * adding what the JSON files under the assets folder contain, and tests characters against such
 * ranges.
 */
#include "app/window/font_glyphs.h"

#include <fstream>
#include <iterator>
#include <string>

namespace dealership {
namespace {

// Printable Latin-1 and General Punctuation (the typographic apostrophe and quotes,
// dashes, the ellipsis), whatever the data holds today.
constexpr ImWchar kBaseRanges[] = {0x0020, 0x00FF, 0x2000, 0x206F, 0};

}  // namespace

std::vector<ImWchar> font_glyph_ranges(const std::filesystem::path& assets) {
  ImFontGlyphRangesBuilder builder;
  builder.AddRanges(kBaseRanges);
  std::error_code ec;
  // With the error code, a folder that can't be opened gives an empty walk, and the base ranges
  // still come back.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(assets, ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    builder.AddText(text.c_str(), text.c_str() + text.size());
  }
  ImVector<ImWchar> built;
  builder.BuildRanges(&built);
  return std::vector<ImWchar>(built.begin(), built.end());
}

bool in_glyph_ranges(const std::vector<ImWchar>& ranges, unsigned int c) {
  // Stops at the zero terminator, or at the vector's end if there is none.
  for (std::size_t i = 0; i + 1 < ranges.size() && ranges[i] != 0; i += 2) {
    if (c >= ranges[i] && c <= ranges[i + 1]) return true;
  }
  return false;
}

}  // namespace dealership
