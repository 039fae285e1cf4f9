#include <gtest/gtest.h>

#include <filesystem>

#include "app/window/ui_pictures.h"
#include "platform/scene/world.h"
#include "platform/ui/widgets.h"

namespace dealership {
namespace {

const std::filesystem::path kUi = std::filesystem::path(DEALERSHIP_SOURCE_ASSETS) / "ui";

TEST(UiPictures, OnlyPlainNamesOfExistingFilesFindAPicture) {
  EXPECT_EQ(picture_file(kUi, "chat_bubble_right"), kUi / "chat_bubble_right.png");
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

  EXPECT_NE(shown_color(plain, a), Vec4(1, 1, 1, 1)) << "white text stays readable on it";
  EXPECT_EQ(shown_color(plain, a), shown_color(plain, a));
  EXPECT_NE(shown_color(bubble, b), Vec4(1, 1, 1, 1));
  EXPECT_EQ(shown_color(tinted, c), tinted.color);
}

}  // namespace
}  // namespace dealership
