// Pictures for the interface's images: PNG files under assets/ui/ by sprite name.
//
// Offers: picture_file() (the file a sprite name stands for, when the name is a plain
// name and the file exists), shown_color() (the colour an image is drawn in when it
// has no picture: its own colour, or for an unset white one the theme's face colour,
// so unset images do not show as white boxes), and
// UiPictures (loads each picture once into a GL texture; needs the GL context).
// Does not offer: atlases, nine-slicing, pictures in other formats than stb_image reads.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math.h"

namespace dealership {

class GameObject;
class Image;

// assets_ui / (sprite + ".png") when `sprite` is made of letters, digits, '_' and '-'
// only and the file exists; nullopt otherwise (never a path outside the folder).
std::optional<std::filesystem::path> picture_file(const std::filesystem::path& assets_ui, std::string_view sprite);
// The fill colour of an image drawn without a picture.
Vec4 shown_color(const Image& image);

// Its own name: the game has a Picture of its own (a sprite and a colour), and two
// types of one name in one namespace would break the program silently.
struct PictureTexture {
  unsigned texture = 0;   // GL texture name, 0: none
  int width = 0, height = 0;
};

class UiPictures {
 public:
  explicit UiPictures(std::filesystem::path assets_ui) : dir_(std::move(assets_ui)) {}
  UiPictures(const UiPictures&) = delete;
  UiPictures& operator=(const UiPictures&) = delete;
  ~UiPictures();
  // The picture for `sprite`, loaded on first use; texture 0 when there is none.
  const PictureTexture& get(const std::string& sprite);

 private:
  std::filesystem::path dir_;
  std::map<std::string, PictureTexture, std::less<>> loaded_;   // failures too, so a missing file is tried once
};

}  // namespace dealership
