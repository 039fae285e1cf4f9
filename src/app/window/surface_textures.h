// The surfaces' textures: assets/textures/<surface name>.png read with stb_image,
// uploaded with mipmaps, and the samplers of each texture detail (anisotropic filtering
// on hardware drivers only: on software GL it triples the frame).
//
// Offers: read_surface_image() (the decoded file; none when the surface has no file,
// an error when the file is there but unreadable or of a size that is not a power of
// two), and SurfaceTextures (every surface's texture; a surface without one gets a
// white texel, so its shape's colour shows flat: a missing texture is never fatal).
// Needs a current GL 3.3 context for SurfaceTextures. Does not offer: shading
// (surface_looks.h says how each surface is lit).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/window/model_mesh.h"
#include "app/window/quality_levels.h"

namespace dealership {

struct SurfaceImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;   // rows from the bottom (as GL takes them), 4 bytes a texel
};

std::optional<SurfaceImage> read_surface_image(const std::filesystem::path& textures_dir, Surface surface,
                                               std::string& error);

class SurfaceTextures {
 public:
  SurfaceTextures() = default;
  SurfaceTextures(const SurfaceTextures&) = delete;
  SurfaceTextures& operator=(const SurfaceTextures&) = delete;
  ~SurfaceTextures();

  // Reads and uploads every surface's file under `textures_dir`; each unreadable file
  // adds a line to `warnings` and leaves that surface flat.
  void load(const std::filesystem::path& textures_dir, std::vector<std::string>& warnings);
  unsigned texture(Surface surface) const { return textures_[index(surface)]; }
  bool textured(Surface surface) const { return textures_[index(surface)] != white_; }
  unsigned sampler(TextureDetail detail) const { return samplers_[static_cast<std::size_t>(detail)]; }

 private:
  static std::size_t index(Surface s) { return static_cast<std::size_t>(s) % kCount; }
  static constexpr std::size_t kCount = static_cast<std::size_t>(Surface::Count);
  std::array<unsigned, kCount> textures_{};
  std::array<unsigned, 2> samplers_{};   // by TextureDetail
  unsigned white_ = 0;
};

}  // namespace dealership
