// The 3D view's renderer on OpenGL 3.3 core: models lit by the sun and the sky, with a
// shadow map, textures per surface, fog into a sky with the sun's disc.
//
// Offers: GlRenderer (at init every model of models() is uploaded once, every surface's
// texture read, the shaders built; draw() then draws a list of DrawShape: the sun's
// depth map around the player when the level has shadows, the scene in one instanced
// draw per (model, part), nearest first, the sun's shadows laid over the ground
// (ground_shadows.h), the night's light pools on the ground (light_pools.h), then the
// sky over the pixels nothing covered).
// Below a render scale of 1 the view is drawn into an OffscreenTarget of that
// share of the window and stretched over the window's composed picture
// (composed_frame.h; onto the window itself when that cannot be made), so the interface
// drawn over it afterwards stays at full resolution.
// Needs a current 3.3 core context.
// Does not offer: transparency, point lights, or reading the scene itself.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/window/composed_frame.h"
#include "app/window/draw_batches.h"
#include "app/window/ground_shadows.h"
#include "app/window/light_pools.h"
#include "app/window/model_buffers.h"
#include "app/window/offscreen_target.h"
#include "app/window/pass_counter.h"
#include "app/window/quality_levels.h"
#include "app/window/scene_light.h"
#include "app/window/scene_shaders.h"
#include "app/window/scene_shapes.h"
#include "app/window/shadow_map.h"
#include "app/window/surface_textures.h"
#include "app/window/view_stretch.h"

namespace dealership {

struct ViewCamera {
  Mat4 view{1.0f}, projection{1.0f};
  Vec3 eye{};     // world space: fog and highlights
  Vec3 focus{};   // what the camera follows: the shadow map's centre
};

class GlRenderer {
 public:
  GlRenderer() = default;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;
  ~GlRenderer();

  // Builds shaders, uploads the models and the textures found in `textures_dir`; false
  // with error() set when the driver refuses the shaders. Unreadable textures are not
  // fatal: each is a line of warnings() and its surface is drawn flat.
  bool init(const std::filesystem::path& textures_dir);
  const std::string& error() const { return error_; }
  const std::vector<std::string>& warnings() const { return warnings_; }
  // The night's pools on the ground (lamps, headlights), drawn over the opaque scene.
  LightPools& light_pools() { return pools_; }
  // Draws the shapes into the window's framebuffer of `window` pixels at `render_scale`
  // (0.25..1) of each side; with no shapes only clears to the light's sky colour.
  void draw(const std::vector<DrawShape>& shapes, const ViewCamera& camera, const SceneLight& light,
            const QualityDef& quality, PixelSize window, float render_scale);
  // Draws `shapes` into `target` at `size` over a clear background with no shadow map (a
  // car on its sheet); the framebuffer and viewport bound before are bound again after.
  // False when the target cannot be made (gl_renderer_preview.cpp).
  bool draw_into(OffscreenTarget& target, PixelSize size, const std::vector<DrawShape>& shapes,
                 const ViewCamera& camera, const SceneLight& light, const QualityDef& quality);
  // Below a render scale of 1, the frame's picture being put together offscreen: the
  // interface goes into it, then it goes onto the window (finish()).
  ComposedFrame& composed_frame() { return composed_; }
  // The window benchmark's count of what each pass shades (off unless it turns it on).
  PassCounter& pass_counter() { return counter_; }

 private:
  // A part's own uniforms. On software GL a changed uniform makes the next draw take
  // the program's constants again, so each is set only when it differs from what the
  // program holds.
  struct PartUniforms {
    float tint = -1.0f, repeat = -1.0f, glow_share = -1.0f;
    Vec3 base{-1.0f}, emissive{-1.0f}, glow{-1.0f};
    Vec4 material{-1.0f};
  };
  struct SceneProgram {
    unsigned id = 0;
    int tint = -1, repeat = -1, base = -1, glow_share = -1, material = -1, emissive = -1, glow_color = -1;
    PartUniforms held;   // what was last set (none is negative)
  };
  static void set_part_uniforms(SceneProgram& program, const PartUniforms& part);
  // The scene's program of a variant, built on first use; nullptr when it does not build.
  SceneProgram* scene_program(const SceneShaderVariant& variant);
  void fill_frame_block(const ViewCamera& camera, const SceneLight& light, const Mat4& shadow_view_proj);
  void upload_instances(const std::vector<DrawShape>& shapes);
  // Returns whether the map was drawn (a level with shadows, the sun up).
  bool draw_shadow_map(const ViewCamera& camera, const SceneLight& light, const QualityDef& quality,
                       Mat4& shadow_view_proj);
  // False when a variant's program does not build (error() says why).
  // `pixels`: the target's, for the pass counter; `preview`: counted as the car sheet's.
  // `ground_marks`: lean ground parts mark the stencil for the ground's shadows.
  bool draw_scene(const SceneLight& light, const QualityDef& quality, bool shadowed, double pixels,
                  bool preview = false, bool ground_marks = false);
  // Only the rows above sky_floor_row() (sky.h): below them the ground covers all.
  void draw_sky(const ViewCamera& camera, const SceneLight& light, PixelSize drawn);

  std::array<SceneProgram, 48> scene_programs_{};   // by variant (variant_slot())
  unsigned frame_block_ = 0;                        // the uniform buffer of the frame's light
  unsigned depth_program_ = 0, sky_program_ = 0, sky_vao_ = 0;
  int depth_view_proj_ = -1;
  int sky_inverse_ = -1, sky_eye_ = -1, sky_horizon_ = -1, sky_zenith_ = -1, sky_to_sun_ = -1, sky_sun_ = -1,
      sky_disc_ = -1;
  ModelBuffers buffers_;
  SurfaceTextures textures_;
  ShadowMap shadow_;
  LightPools pools_;
  GroundShadows ground_shadows_;
  BatchedShapes view_batches_, shadow_batches_;
  std::vector<ShapeInstance> staging_;   // the frame's instances: the view's, then the map's
  OffscreenTarget scaled_view_;   // the view below a render scale of 1
  ViewStretch stretch_;           // ... and its way onto the window
  ComposedFrame composed_;        // ... over the window's picture, composed offscreen
  PassCounter counter_;
  std::string error_;
  std::vector<std::string> warnings_;
};

}  // namespace dealership
