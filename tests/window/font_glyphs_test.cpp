// Every character the game can put on screen is in the font atlas the window builds.
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/window/font_glyphs.h"

namespace dealership {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the UTF-8 bytes as they are on disk. A file that cannot be opened reads as an
// empty string.
std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The contents of a C++ file's string and character literals (comments left out).
std::string literals_of(const std::string& code) {
  // Quotes and slashes have a meaning only in the Code state, so a // inside a string starts no
  // comment and a quote inside a comment opens no literal. The opening quote is remembered, so an
  // apostrophe within a double-quoted string does not end it.
  enum class In { Code, LineComment, BlockComment, Literal } state = In::Code;
  char quote = 0;
  std::string out;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i], next = i + 1 < code.size() ? code[i + 1] : '\0';
    switch (state) {
      case In::Code:
        if (c == '/' && next == '/') state = In::LineComment;
        else if (c == '/' && next == '*') state = In::BlockComment;
        else if (c == '"' || c == '\'') state = In::Literal, quote = c;
        break;
      case In::LineComment:
        if (c == '\n') state = In::Code;
        break;
      case In::BlockComment:
        // Steps over the closing slash, which could otherwise be read as the start of another
        // comment.
        if (c == '*' && next == '/') state = In::Code, ++i;
        break;
      case In::Literal:
        // Takes the character after a backslash as it stands, so \" does not end the literal. The
        // newline added after each literal keeps neighbours apart, and expect_covered ignores it.
        if (c == '\\') out += code[++i];
        else if (c == quote) state = In::Code, out += '\n';
        else out += c;
        break;
    }
  }
  return out;
}

// The code points of `text` missing from `ranges`, each with where it came from.
void expect_covered(const std::vector<ImWchar>& ranges, const std::string& text, const std::string& where) {
  const char* at = text.c_str();
  const char* end = at + text.size();
  while (at < end) {
    unsigned int c = 0;
    at += ImTextCharFromUtf8(&c, at, end);
    // Control characters such as newlines need no glyph. The failure is not fatal, so one run
    // lists every missing character.
    if (c >= 0x20 && !in_glyph_ranges(ranges, c)) ADD_FAILURE() << where << ": U+" << std::hex << c << " not in the atlas";
  }
}

TEST(FontGlyphs, EveryCharacterOfTheGamesTextsIsInTheAtlas) {
  const fs::path assets = DEALERSHIP_SOURCE_ASSETS;
  const std::vector<ImWchar> ranges = font_glyph_ranges(assets);
  EXPECT_TRUE(in_glyph_ranges(ranges, 0x2019)) << "the typographic apostrophe of \"That’s\"";
  for (const auto& e : fs::recursive_directory_iterator(assets.parent_path() / "src")) {
    const fs::path ext = e.path().extension();
    if (ext == ".cpp" || ext == ".h") expect_covered(ranges, literals_of(read(e.path())), e.path().string());
  }
  for (const auto& e : fs::recursive_directory_iterator(assets)) {
    if (e.path().extension() == ".json") expect_covered(ranges, read(e.path()), e.path().string());
  }
}

TEST(FontGlyphs, CharactersNewToTheDataJoinTheAtlas) {
  const fs::path dir = fs::temp_directory_path() / "font_glyphs_test";
  fs::create_directories(dir / "more");
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // ranges are built. The subfolder makes the search go below the top folder.
  std::ofstream(dir / "more" / "lines.json") << R"({"line": "Ő costs 5 €, ≈ a deal"})";
  const std::vector<ImWchar> ranges = font_glyph_ranges(dir);
  // The first three are Ő, € and ≈ from the line above; 0x41 is a capital A, which the data lacks,
  // so basic Latin must be there regardless.
  for (unsigned int c : {0x0150u, 0x20ACu, 0x2248u, 0x41u}) EXPECT_TRUE(in_glyph_ranges(ranges, c)) << std::hex << c;
  EXPECT_FALSE(in_glyph_ranges(ranges, 0x0416u)) << "nothing the data does not use";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace dealership
