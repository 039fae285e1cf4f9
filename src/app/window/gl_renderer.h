// The 3D view's renderer on OpenGL 3.3 core: lit unit primitives, fog into the sky.
//
// Offers: GlRenderer (meshes and one shader built once the GL context exists; draws a
// list of DrawShape with one directional light, one upload and one instanced draw per
// primitive kind a frame). Below a render scale of 1 the view is drawn into an offscreen
// framebuffer of that share of the window and stretched onto it (linear filtering), so
// what is drawn over it afterwards (the interface) stays at full resolution.
// Needs a current 3.3 core context.
// Does not offer: textures, shadows, transparency, or reading the scene itself.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <string>
#include <vector>

#include "app/window/scene_shapes.h"

namespace dealership {

struct SceneLight {
  Vec3 sky_color{0.55f, 0.75f, 0.95f};   // clear colour and fog colour
  Vec3 sun_direction{-0.4f, -1.0f, 0.3f}; // direction the light travels
  float ambient = 0.35f;                  // 0..1
  float sun_strength = 1.0f;              // 0..1: direct light on top of the ambient
  float fog_distance = 220.0f;            // metres to full fog
  float rain = 0.0f, snow = 0.0f;         // 0..1: particles the overlay draws
};

class GlRenderer {
 public:
  GlRenderer() = default;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;
  ~GlRenderer();

  // Builds shaders and meshes; false with error() set when the driver refuses them.
  bool init();
  const std::string& error() const { return error_; }
  // Clears to the sky and draws the shapes into the window's framebuffer of
  // `width_px` x `height_px`; `eye` in world space for the fog; `render_scale` (0.25..1)
  // the share of each side the view is drawn at before it is stretched.
  void draw(const std::vector<DrawShape>& shapes, const Mat4& view, const Mat4& projection, Vec3 eye,
            const SceneLight& light, int width_px, int height_px, float render_scale = 1.0f);

 private:
  struct Mesh {
    unsigned vao = 0, vbo = 0, ebo = 0;
    int index_count = 0;
  };
  Mesh upload(const std::vector<float>& vertices, const std::vector<unsigned>& indices);
  // Points the bound mesh's per-instance attributes at the instance buffer from here.
  void bind_instances(std::size_t byte_offset);
  void draw_shapes(const std::vector<DrawShape>& shapes, const Mat4& view_proj, Vec3 eye, const SceneLight& light);
  // The offscreen target at this size, made or remade as needed; false when the
  // driver refuses it (the view is then drawn at full size).
  bool ensure_offscreen(int width_px, int height_px);
  void release_offscreen();

  unsigned program_ = 0;
  int u_view_proj_ = -1, u_sun_ = -1, u_ambient_ = -1, u_sun_strength_ = -1, u_sky_ = -1, u_eye_ = -1, u_fog_ = -1;
  std::vector<Mesh> meshes_;      // by ModelId
  unsigned instance_vbo_ = 0;     // every shape of the frame, grouped by kind
  std::vector<float> staging_;    // the frame's instances before the upload
  std::vector<std::pair<float, std::uint32_t>> order_;   // metres from the eye, shape index
  unsigned fbo_ = 0, fbo_color_ = 0, fbo_depth_ = 0;   // offscreen view, when scaled
  int fbo_width_ = 0, fbo_height_ = 0;
  std::string error_;
};

}  // namespace dealership
