// Checks that regions of a PNG are not blank.
//   png_colours FILE  X Y W H MIN_COLOURS  [X Y W H MIN_COLOURS ...]
// Counts distinct colours (4 bits a channel, so noise does not count) in each region
// and fails when any region has fewer than asked.
#include <stb_image.h>

#include <cstdlib>
#include <iostream>
#include <set>

int main(int argc, char** argv) {
  if (argc < 7 || (argc - 2) % 5 != 0) {
    std::cerr << "usage: png_colours FILE X Y W H MIN [X Y W H MIN ...]\n";
    return 2;
  }
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(argv[1], &width, &height, &channels, 3);
  if (pixels == nullptr) {
    std::cerr << "png_colours: cannot read " << argv[1] << "\n";
    return 2;
  }
  int failed = 0;
  for (int a = 2; a + 4 < argc; a += 5) {
    const int x0 = std::atoi(argv[a]), y0 = std::atoi(argv[a + 1]);
    const int w = std::atoi(argv[a + 2]), h = std::atoi(argv[a + 3]), wanted = std::atoi(argv[a + 4]);
    std::set<int> colours;
    for (int y = std::max(y0, 0); y < std::min(y0 + h, height); ++y) {
      for (int x = std::max(x0, 0); x < std::min(x0 + w, width); ++x) {
        const unsigned char* p = pixels + (static_cast<std::size_t>(y) * width + x) * 3;
        colours.insert(((p[0] >> 4) << 8) | ((p[1] >> 4) << 4) | (p[2] >> 4));
      }
    }
    const bool ok = static_cast<int>(colours.size()) >= wanted;
    std::cout << "region " << x0 << "," << y0 << " " << w << "x" << h << ": " << colours.size()
              << " colours (need " << wanted << ")" << (ok ? "" : "  FAIL") << "\n";
    failed += ok ? 0 : 1;
  }
  stbi_image_free(pixels);
  return failed == 0 ? 0 : 1;
}
