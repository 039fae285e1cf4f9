#include "app/window/sign_letters.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "app/window/primitive_meshes.h"
#include "platform/render/text_3d.h"
#include "platform/scene/object.h"

namespace dealership {
namespace {

constexpr int kGlyphRows = 7, kGlyphColumns = 5;
constexpr float kGlyphCell = 1.0f / kGlyphRows;   // metres of a block in a 1 m letter
constexpr float kGlyphDepth = 0.06f;              // metres the letters stand out
constexpr float kLetterShare = 0.5f;              // of the sign's height
constexpr float kWidthShare = 0.86f;              // of its width the title may take
constexpr Vec4 kLetterColor{1.0f, 0.86f, 0.5f, 1}; // warm gold, lit at night

struct Glyph {
  char letter;
  std::array<std::string_view, kGlyphRows> rows;   // top first, '#' a block
};
// The letters, digits and marks a sign may show; other characters leave a gap.
constexpr std::array kGlyphs{
    Glyph{'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    Glyph{'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    Glyph{'C', {" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"}},
    Glyph{'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    Glyph{'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    Glyph{'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    Glyph{'G', {" ####", "#    ", "#    ", "#  ##", "#   #", "#   #", " ####"}},
    Glyph{'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    Glyph{'I', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "#####"}},
    Glyph{'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    Glyph{'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    Glyph{'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    Glyph{'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    Glyph{'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    Glyph{'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    Glyph{'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    Glyph{'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    Glyph{'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    Glyph{'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    Glyph{'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    Glyph{'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    Glyph{'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    Glyph{'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
    Glyph{'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    Glyph{'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    Glyph{'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    Glyph{'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    Glyph{'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    Glyph{'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    Glyph{'3', {"#### ", "    #", "    #", " ### ", "    #", "    #", "#### "}},
    Glyph{'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    Glyph{'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    Glyph{'6', {" ### ", "#    ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    Glyph{'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    Glyph{'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    Glyph{'9', {" ### ", "#   #", "#   #", " ####", "    #", "    #", " ### "}},
    Glyph{'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    Glyph{'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    Glyph{'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
    Glyph{'\'', {"  #  ", "  #  ", "     ", "     ", "     ", "     ", "     "}},
    Glyph{'&', {" ##  ", "#  # ", "#  # ", " ##  ", "# # #", "#  # ", " ## #"}},
};

struct SignTitle {
  std::string_view word;    // the sign object's name word
  std::string_view title;
};
constexpr std::array kTitles{
    SignTitle{"OfficeSign", "USED CARS"},
    SignTitle{"WorkshopSign", "REPAIR SHOP"},
    SignTitle{"AuctionSign", "AUCTION"},
};

std::string glyph_model_name(char letter) { return std::string("glyph_") + letter; }

// A letter's blocks, each row's runs of '#' merged into one box.
Model glyph_model(const Glyph& glyph) {
  ModelPart part{Surface::Lamp};
  for (int r = 0; r < kGlyphRows; ++r) {
    const std::string_view row = glyph.rows[static_cast<std::size_t>(r)];
    const float y = (static_cast<float>(kGlyphRows - 1 - r) + 0.5f) * kGlyphCell;
    for (int c = 0; c < kGlyphColumns;) {
      if (row[static_cast<std::size_t>(c)] != '#') {
        ++c;
        continue;
      }
      int end = c;
      while (end < kGlyphColumns && row[static_cast<std::size_t>(end)] == '#') ++end;
      // The scene is left-handed: seen from the front of a +Z face, +X is on the left,
      // so a letter is laid from its left edge at x = 0 towards -X.
      const float x = -0.5f * static_cast<float>(c + end) * kGlyphCell;
      add_box(part, {x, y, 0.5f * kGlyphDepth}, {static_cast<float>(end - c) * kGlyphCell, kGlyphCell, kGlyphDepth},
              kLetterColor);
      c = end;
    }
  }
  return {glyph_model_name(glyph.letter), {std::move(part)}};
}

}  // namespace

std::vector<Model> glyph_models() {
  std::vector<Model> all;
  for (const Glyph& g : kGlyphs) all.push_back(glyph_model(g));
  return all;
}

std::string_view sign_title(std::string_view name) {
  for (const SignTitle& t : kTitles) {
    if (name.find(t.word) != std::string_view::npos) return t.title;
  }
  return {};
}

std::string_view sign_words(const GameObject& sign) {
  if (const Text3D* own = sign.get_component<Text3D>(); own && !own->text.empty()) return own->text;
  return sign_title(sign.name);
}

void pose_titled_sign(const GameObject& sign, const Mat4& base, ShapeContext& context) {
  context.out.shapes.push_back(DrawShape{ShapeKind::Box, base, Vec4(1.0f), find_model("sign"), Surface::Sign});
  const std::string_view title = sign_words(sign);
  if (title.empty()) return;
  // One cell a character: a UTF-8 sequence's continuation bytes take none.
  const auto continues = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
  const auto cells = static_cast<std::size_t>(std::ranges::count_if(title, [&](char c) { return !continues(c); }));
  // The sign's pose without its scale, so the letters keep their shape on any sign.
  const Vec3 size = glm::max(sign.local_scale(), Vec3(1e-3f));
  const Mat4 upright = glm::scale(base, Vec3(1.0f) / size);
  const float advance = static_cast<float>(kGlyphColumns + 1) / kGlyphRows;   // a letter and its gap, per metre of height
  const float width_per_metre = advance * static_cast<float>(cells) - 1.0f / kGlyphRows;
  const float height = std::min(kLetterShare * size.y, kWidthShare * size.x / width_per_metre);
  const float left = 0.5f * width_per_metre * height;   // +X: the reader's left
  std::size_t cell = 0;
  for (const char c : title) {
    if (continues(c)) continue;
    const std::size_t at_cell = cell++;
    // Block capitals: a small letter is drawn as its capital.
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const ModelId glyph = letter == ' ' ? kNoModel : find_model(glyph_model_name(letter));
    if (glyph == kNoModel) continue;
    const Vec3 at{left - static_cast<float>(at_cell) * advance * height, 0.5f * (size.y - height), 0.5f * size.z};
    const Mat4 placed = glm::scale(glm::translate(upright, at), Vec3(height, height, 1.0f));
    context.out.shapes.push_back(DrawShape{ShapeKind::Box, placed, Vec4(1.0f), glyph, Surface::Lamp});
  }
}

}  // namespace dealership
