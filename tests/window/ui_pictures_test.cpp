/*
 * Checks how an Image's sprite name becomes a picture file and how its colour is chosen for
 * display. picture_file is tried on the source tree's ui folder with good and bad names, and
 * shown_color on images with and without a sprite or a tint. The last test fills a settings menu
 * through settings_pictures, then looks its pictures up on disk and compares the colours of paired
 * on and off states.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <stb_image.h>

#include "app/window/ui_pictures.h"
#include "menu/main_menue.h"
#include "scenes/settings_pages.h"
#include "platform/scene/world.h"
#include "platform/ui/widgets.h"

namespace dealership {
namespace {

const std::filesystem::path kUi = std::filesystem::path(DEALERSHIP_SOURCE_ASSETS) / "ui";

TEST(UiPictures, OnlyPlainNamesOfExistingFilesFindAPicture) {
  EXPECT_EQ(picture_file(kUi, "chat_bubble_right"), kUi / "chat_bubble_right.png");
  // With .png added, "../ui/chat_bubble_right" would lead to the very file found above, so testing
  // for existence is not enough: the form of the name has to be refused.
  for (const char* name : {"", "no_such_picture", "../ui/chat_bubble_right", "/etc/passwd", "chat_bubble_right.png",
                           "ui/chat_bubble_left", "chat bubble"}) {
    EXPECT_FALSE(picture_file(kUi, name)) << "'" << name << "'";
  }
}

TEST(UiPictures, UnsetWhiteImagesGetAStableColourOthersKeepTheirs) {
  World world;
  GameObject& a = world.create("BuyBtn");
  Image& plain = a.add_component<Image>();
  GameObject& b = world.create("Bubble");
  Image& bubble = b.add_component<Image>();
  bubble.sprite = "chat_bubble_left";
  GameObject& c = world.create("Tinted");
  Image& tinted = c.add_component<Image>();
  tinted.color = {0.1f, 0.2f, 0.3f, 0.9f};

  EXPECT_NE(shown_color(plain), Vec4(1, 1, 1, 1)) << "white text stays readable on it";
  EXPECT_EQ(shown_color(plain), shown_color(plain));
  // A sprite name does not count as a colour: the bubble's own was left unset, so it must not come
  // out white either.
  EXPECT_NE(shown_color(bubble), Vec4(1, 1, 1, 1));
  EXPECT_EQ(shown_color(tinted), tinted.color);
}

// The settings pages' pictures carry their own colours: each must exist (or the page
// shows a plain box), be a small RGBA picture, and be drawn untinted. Tabs and buttons
// have none, so their colours alone show which one is selected.
TEST(UiPictures, SettingsPagesPicturesExistSmallAndUntinted) {
  World world;
  MainMenue& menu = world.create("MainMenue").add_component<MainMenue>();
  settings_pictures(menu);
  std::vector<Picture> pictures;
  for (const auto* set : {&menu.controlBiggImage, &menu.controlsmalImage, &menu.graphicsBiggImage,
                          &menu.weatherBigImageSet, &menu.toggleselcted}) {
    // An empty set would let the checks below pass without looking at a single picture.
    ASSERT_FALSE(set->empty());
    pictures.insert(pictures.end(), set->begin(), set->end());
  }
  for (const Picture& p : pictures) {
    const auto file = picture_file(kUi, p.sprite);
    ASSERT_TRUE(file) << p.sprite;
    int width = 0, height = 0, channels = 0;
    // stbi_info reads only the size and channel count, so there are no decoded pixels to free.
    ASSERT_TRUE(stbi_info(file->c_str(), &width, &height, &channels)) << p.sprite;
    EXPECT_TRUE(width <= 256 && height <= 256 && channels == 4) << p.sprite << " " << width << "x" << height;
    EXPECT_LT(std::filesystem::file_size(*file), 16u * 1024) << p.sprite;
    EXPECT_EQ(p.color, Vec4(1, 1, 1, 1)) << p.sprite << " would be tinted";
  }
  const std::pair<Picture, Picture> states[] = {{menu.settingManselected, menu.settingManUnselected},
                                                {menu.controlsSelted.front(), menu.controlsunlSelected.front()},
                                                {menu.SelectedImageSlectec, menu.SelectedImageUnSelect}};
  for (const auto& [on, off] : states) {
    EXPECT_FALSE(picture_file(kUi, on.sprite) || picture_file(kUi, off.sprite)) << on.sprite << " drawn as a colour";
    EXPECT_NE(on.color, off.color) << on.sprite;
  }
}

}  // namespace
}  // namespace dealership
