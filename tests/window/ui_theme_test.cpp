/*
 * Checks which font file the theme picks from a list of candidates, and how its text size follows
 * the window's height.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/window/ui_theme.h"

namespace dealership {
namespace {

namespace fs = std::filesystem;

TEST(UiTheme, TheFirstReadableFontIsTakenAndMissingOrEmptyFilesAreSkipped) {
  const fs::path dir = fs::temp_directory_path() / "ui_theme_fonts";
  fs::create_directories(dir);
  std::ofstream(dir / "empty.ttf").close();
  std::ofstream(dir / "real.ttf") << "font";
  std::ofstream(dir / "later.ttf") << "font";
  const fs::path candidates[] = {dir / "missing.otf", dir / "empty.ttf", dir / "real.ttf", dir / "later.ttf"};
  EXPECT_EQ(ui_theme::first_font(candidates), dir / "real.ttf");
  // The span ends before real.ttf, so only the missing and the empty file are left and the answer
  // is no font.
  EXPECT_EQ(ui_theme::first_font(std::span(candidates, 2)), std::nullopt);
  fs::remove_all(dir);
  // The last resort is the font the window always had.
  EXPECT_EQ(ui_theme::font_files().back().filename(), "DejaVuSans.ttf");
}

TEST(UiTheme, TextGrowsWithTheWindowsHeightAndStaysReadableInASmallOne) {
  EXPECT_FLOAT_EQ(ui_theme::text_pixels(720), ui_theme::kBaseTextPixels);
  EXPECT_FLOAT_EQ(ui_theme::text_pixels(1440), 2 * ui_theme::kBaseTextPixels);
  // Proportion alone would give 100/720, about 0.14 of the base size, so a lower limit has to take
  // over.
  EXPECT_GE(ui_theme::text_pixels(100), 11.0f);
}

}  // namespace
}  // namespace dealership
