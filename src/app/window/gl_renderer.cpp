#include "app/window/gl_renderer.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include <algorithm>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "app/window/gl_program.h"
#include "app/window/ground_shadows.h"
#include "app/window/scene_shaders.h"
#include "app/window/shadow_frame.h"
#include "app/window/sky.h"
#include "app/window/surface_looks.h"
#include "app/window/view_frame.h"

namespace dealership {
namespace {

constexpr int kAlbedoUnit = 0, kShadowUnit = 1;

ShapeInstance instance_of(const DrawShape& shape) {
  ShapeInstance in;
  const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(shape.transform)));
  std::memcpy(in.model, glm::value_ptr(shape.transform), sizeof in.model);
  std::memcpy(in.normal, glm::value_ptr(normal), sizeof in.normal);
  std::memcpy(in.color, glm::value_ptr(shape.color), sizeof in.color);
  in.glow = shape.glow;
  return in;
}

// The frame's light as the shaders' "Frame" block lays it out (std140: vec4s).
struct FrameBlock {
  float view_proj[16];
  float shadow_view_proj[16];
  Vec4 to_sun, sun, ambient_sky, ambient_ground, horizon, zenith, eye, weather;
};
constexpr unsigned kFrameBinding = 0;

int shadow_taps(const QualityDef& q) { return q.shadow_resolution <= 0 ? 0 : (q.shadow_taps > 1 ? 2 : 1); }

std::size_t variant_slot(const SceneShaderVariant& v) {
  const std::size_t taps = v.shadow_taps == 0 ? 0 : (v.shadow_taps == 1 ? 1 : 2);
  return (((taps * 2 + (v.textured ? 1 : 0)) * 2 + (v.pixel_light ? 1 : 0)) * 2 + (v.shiny ? 1 : 0)) * 2 +
         (v.ground ? 1 : 0);
}

Surface part_surface(const DrawBatch& batch, const PartRange& part) {
  return batch.surface != Surface::Count ? batch.surface : part.surface;
}

// Whether the bound draw framebuffer has a stencil buffer (the ground's shadow marks).
bool target_has_stencil() {
  GLint framebuffer = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
  const GLenum attachment = framebuffer == 0 ? GL_STENCIL : GL_STENCIL_ATTACHMENT;
  GLint type = GL_NONE;
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
  if (type == GL_NONE) return false;
  GLint bits = 0;
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &bits);
  return bits > 0;
}

void draw_part(const PartRange& part, std::uint32_t instances) {
  glDrawElementsInstancedBaseVertex(GL_TRIANGLES, part.index_count, GL_UNSIGNED_INT,
                                    reinterpret_cast<const void*>(part.index_offset),
                                    static_cast<GLsizei>(instances), part.base_vertex);
}

}  // namespace

GlRenderer::~GlRenderer() {
  for (const SceneProgram& p : scene_programs_) {
    if (p.id != 0) glDeleteProgram(p.id);
  }
  if (frame_block_ != 0) glDeleteBuffers(1, &frame_block_);
  if (depth_program_ != 0) glDeleteProgram(depth_program_);
  if (sky_program_ != 0) glDeleteProgram(sky_program_);
  if (sky_vao_ != 0) glDeleteVertexArrays(1, &sky_vao_);
}

bool GlRenderer::init(const std::filesystem::path& textures_dir) {
  depth_program_ = build_program("", depth_vertex_shader(), depth_fragment_shader(), error_);
  if (depth_program_ == 0) return false;
  sky_program_ = build_program("", sky_vertex_shader(), sky_fragment_shader(), error_);
  if (sky_program_ == 0) return false;
  glGenBuffers(1, &frame_block_);
  // The richest variant now, so a driver that refuses it fails here, not mid-game.
  if (scene_program(SceneShaderVariant{2, true, true, true}) == nullptr) return false;
  depth_view_proj_ = glGetUniformLocation(depth_program_, "u_light_view_proj");
  sky_inverse_ = glGetUniformLocation(sky_program_, "u_inverse_view_proj");
  sky_eye_ = glGetUniformLocation(sky_program_, "u_eye");
  sky_horizon_ = glGetUniformLocation(sky_program_, "u_horizon");
  sky_zenith_ = glGetUniformLocation(sky_program_, "u_zenith");
  sky_to_sun_ = glGetUniformLocation(sky_program_, "u_to_sun");
  sky_sun_ = glGetUniformLocation(sky_program_, "u_sun_color");
  sky_disc_ = glGetUniformLocation(sky_program_, "u_sun_disc");
  glGenVertexArrays(1, &sky_vao_);
  if (!pools_.init(error_) || !stretch_.init(error_)) return false;
  if (!ground_shadows_.init(error_)) return false;
  buffers_.upload(models());
  textures_.load(textures_dir, warnings_);
  return true;
}

GlRenderer::SceneProgram* GlRenderer::scene_program(const SceneShaderVariant& variant) {
  SceneProgram& p = scene_programs_[variant_slot(variant)];
  if (p.id != 0) return &p;
  const std::string prelude = scene_shader_prelude(variant);
  p.id = build_program(prelude, scene_vertex_shader(), scene_fragment_shader(), error_);
  if (p.id == 0) return nullptr;
  const auto at = [&p](const char* name) { return glGetUniformLocation(p.id, name); };
  p.tint = at("u_tint");
  p.repeat = at("u_repeat");
  p.base = at("u_base");
  p.glow_share = at("u_glow_share");
  p.material = at("u_material");
  p.emissive = at("u_emissive");
  p.glow_color = at("u_glow_color");
  glUniformBlockBinding(p.id, glGetUniformBlockIndex(p.id, "Frame"), kFrameBinding);
  glUseProgram(p.id);
  glUniform1i(at("u_albedo"), kAlbedoUnit);
  glUniform1i(at("u_shadow_map"), kShadowUnit);
  glUseProgram(0);
  return &p;
}

void GlRenderer::draw(const std::vector<DrawShape>& shapes, const ViewCamera& camera, const SceneLight& light,
                      const QualityDef& quality, PixelSize window_px, float render_scale) {
  const PixelSize window{std::max(window_px.width, 1), std::max(window_px.height, 1)};
  if (shapes.empty()) {   // a screen with no world: the backdrop only
    composed_.release();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window.width, window.height);
    glClearColor(light.sky_color.r, light.sky_color.g, light.sky_color.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  batch_shapes(shapes, camera.eye, camera.projection * camera.view, view_batches_);
  if (quality.shadow_resolution > 0) {
    const ShadowFrame frame =
        shadow_frame(camera.focus, light.sun_direction, quality.shadow_half_width, quality.shadow_resolution);
    batch_shadow_casters(shapes, camera.focus, frame.view_proj, shadow_batches_,
                         ShadowedView{camera.projection * camera.view, light.sun_direction});
  } else {
    shadow_batches_.clear();
    shadow_.release();   // a level without shadows keeps no memory for them
  }
  upload_instances(shapes);
  Mat4 shadow_view_proj{1.0f};
  const bool shadowed = draw_shadow_map(camera, light, quality, shadow_view_proj);
  fill_frame_block(camera, light, shadow_view_proj);

  const PixelSize target = render_size(window, render_scale);
  // When the driver refuses the target, the view is drawn at full size.
  // A view stretched by whole pixels goes over the composed frame (below) and is read on
  // software GL's fast path there, which takes only blue-first texels.
  const bool whole = stretches_by_whole_pixels(target, window);
  const bool offscreen =
      target != window && scaled_view_.bind(target.width, target.height,
                                            whole ? OffscreenTarget::Order::BlueFirst : OffscreenTarget::Order::RedFirst);
  if (!offscreen) {
    scaled_view_.release();   // back at full size: give the memory back
    composed_.release();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  const PixelSize drawn = offscreen ? target : window;
  glViewport(0, 0, drawn.width, drawn.height);
  // With shadows the ground takes them from the hulls laid over it, where it marked
  // the stencil; without a stencil buffer it taps the map itself.
  const bool ground_marks = quality.shadow_resolution > 0 && target_has_stencil();
  // The sky covers every pixel the scene leaves: only depth (and the marks) need clearing.
  glClear(GL_DEPTH_BUFFER_BIT | (ground_marks ? GL_STENCIL_BUFFER_BIT : 0));
  const double pixels = static_cast<double>(drawn.width) * drawn.height;
  if (!draw_scene(light, quality, shadowed, pixels, false, ground_marks)) return;
  if (shadowed && ground_marks) {
    counter_.begin(FramePass::GroundShadow, pixels);
    GroundShadowFrame frame{camera.projection * camera.view, shadow_view_proj, shadow_.texture(),
                            shadow_taps(quality), 1.0f / static_cast<float>(std::max(shadow_.resolution(), 1)),
                            camera.eye};
    ground_shadows_.draw(shapes, shadow_batches_, light, frame);
    counter_.end();
  }
  counter_.begin(FramePass::Decal, pixels);
  pools_.draw(shapes, camera.projection * camera.view, camera.eye, light, quality.light_pool_reach);
  counter_.end();
  draw_sky(camera, light, drawn);
  if (offscreen) {
    // A stretch by whole pixels (LOW's) goes over the window's picture composed
    // offscreen, where software GL fills it on its fast path; a blended one costs the
    // same there and would pay the copy on top, so it goes straight onto the window.
    const bool composed = whole && composed_.begin(window);
    if (!composed) {
      composed_.release();
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    counter_.begin(FramePass::Blit, static_cast<double>(window.width) * window.height);
    stretch_.draw(scaled_view_.texture(), drawn, window,
                  composed ? ViewStretch::Rows::UpsideDown : ViewStretch::Rows::Upright);
    // Sent on its own: software GL fills the tiles that hold nothing else on its fast
    // path, and starts on them while the interface is built.
    if (composed) glFlush();
    counter_.end();
  }
}

void GlRenderer::upload_instances(const std::vector<DrawShape>& shapes) {
  staging_.clear();
  staging_.reserve(view_batches_.order.size() + shadow_batches_.order.size());
  for (std::uint32_t i : view_batches_.order) staging_.push_back(instance_of(shapes[i]));
  for (std::uint32_t i : shadow_batches_.order) staging_.push_back(instance_of(shapes[i]));
  glBindBuffer(GL_ARRAY_BUFFER, buffers_.instance_buffer());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(ShapeInstance)), staging_.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

bool GlRenderer::draw_shadow_map(const ViewCamera& camera, const SceneLight& light, const QualityDef& quality,
                                 Mat4& shadow_view_proj) {
  if (quality.shadow_resolution <= 0 || light.sun_strength <= 0.02f) return false;
  if (!shadow_.ensure(quality.shadow_resolution)) return false;
  const ShadowFrame frame =
      shadow_frame(camera.focus, light.sun_direction, quality.shadow_half_width, quality.shadow_resolution);
  shadow_view_proj = frame.view_proj;
  shadow_.begin();
  glEnable(GL_DEPTH_TEST);
  // Only the faces turned from the sun: half the raster work, and the depth kept is the
  // far side's, so lit faces do not shade themselves. The light's view is not mirrored.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glCullFace(GL_FRONT);
  // Pushed back a little by slope as well, for thin pieces.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  glUseProgram(depth_program_);
  glUniformMatrix4fv(depth_view_proj_, 1, GL_FALSE, glm::value_ptr(shadow_view_proj));
  glBindVertexArray(buffers_.vertex_array());
  const std::size_t base = view_batches_.order.size();
  counter_.begin(FramePass::Shadow, static_cast<double>(quality.shadow_resolution) * quality.shadow_resolution);
  // A primitive's batch casts by its surface (batch_shadow_casters kept only those), a
  // model's by its parts'; either way one draw of its casting triangles.
  for (const DrawBatch& batch : shadow_batches_.batches) {
    const PartRange& casters = buffers_.shadow_casters(batch.model);
    if (casters.index_count == 0) continue;
    buffers_.point_instances(base + batch.first);
    draw_part(casters, batch.count);
  }
  counter_.end();
  glBindVertexArray(0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glCullFace(GL_BACK);
  glDisable(GL_CULL_FACE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

void GlRenderer::fill_frame_block(const ViewCamera& camera, const SceneLight& light, const Mat4& shadow_view_proj) {
  FrameBlock block{};
  const Mat4 view_proj = camera.projection * camera.view;
  std::memcpy(block.view_proj, glm::value_ptr(view_proj), sizeof block.view_proj);
  std::memcpy(block.shadow_view_proj, glm::value_ptr(shadow_view_proj), sizeof block.shadow_view_proj);
  block.to_sun = Vec4(-glm::normalize(light.sun_direction), 0.0f);
  block.sun = Vec4(light.sun_color * light.sun_strength, 0.0f);
  block.ambient_sky = Vec4(light.ambient_sky, 0.0f);
  block.ambient_ground = Vec4(light.ambient_ground, 0.0f);
  const float fog = std::max(light.fog_distance, 1.0f);
  block.horizon = Vec4(light.sky_color, 1.0f / (fog * fog));
  block.zenith = Vec4(light.zenith_color, 0.0f);
  block.eye = Vec4(camera.eye, 0.0f);
  block.weather = Vec4(light.wetness, light.snow_cover, 1.0f / static_cast<float>(std::max(shadow_.resolution(), 1)),
                       0.0f);
  glBindBuffer(GL_UNIFORM_BUFFER, frame_block_);
  glBufferData(GL_UNIFORM_BUFFER, sizeof block, &block, GL_STREAM_DRAW);
  glBindBuffer(GL_UNIFORM_BUFFER, 0);
  glBindBufferBase(GL_UNIFORM_BUFFER, kFrameBinding, frame_block_);
}

namespace {
// Which pass a part's fragments are counted in.
FramePass counted_pass(bool primitive, Surface surface) {
  if (!primitive || surface_look(surface).casts_shadow) return FramePass::Upright;
  return surface == Surface::LotPaint ? FramePass::Decal : FramePass::Ground;
}
}  // namespace

bool GlRenderer::draw_scene(const SceneLight& light, const QualityDef& quality, bool shadowed, double pixels,
                            bool preview, bool ground_marks) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Meshes wind counter-clockwise from outside; the view mirrors Z (left-handed
  // scene), which turns that clockwise on screen. Culling halves the raster work.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, shadowed ? shadow_.texture() : 0);
  glActiveTexture(GL_TEXTURE0 + kAlbedoUnit);
  glBindSampler(kAlbedoUnit, textures_.sampler(quality.textures));
  glBindVertexArray(buffers_.vertex_array());
  // Without a map this frame (the sun is down) the scene samples none. Upright things
  // take one tap (each already a 2x2 blend): the level's softer edges are the ground's,
  // where shadows lie large.
  const int taps = shadowed ? shadow_taps(quality) : 0;
  // Lean ground parts mark their pixels 1, other ground 0 (ground_shadows.h). Upright
  // things come first, onto marks cleared to 0, so they leave the test off: software GL
  // builds each program again for each stencil state it meets.
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  unsigned bound = 0;
  bool ok = true;
  if (preview) counter_.begin(FramePass::Preview, pixels);
  for (const DrawBatch& batch : view_batches_.batches) {
    buffers_.point_instances(batch.first);
    for (const PartRange& part : buffers_.parts(batch.model)) {
      const Surface surface = part_surface(batch, part);
      const SurfaceLook& look = surface_look(surface);
      const bool textured = textures_.textured(surface);
      const bool primitive = batch.surface != Surface::Count;
      const float wetness = light.wetness * look.weathered;
      const bool shiny = needs_shine(look.specular, look.mirror, wetness);
      // A wet surface's sharper highlight and mirrored sky move across its faces.
      const bool pixel_lit = quality.pixel_light && shiny && (look.pixel_shine || wetness > 0.0f);
      // Matte parts are lit per vertex on every level: flat faces, a sun that is a
      // direction, nothing that moves across a face; only highlights and mirrors need pixels.
      // Matte flat ground with the shadows laid over it, or with no shadows this frame
      // (LOW, the sun down), taps only its texture, its light all from its vertices.
      const bool flat = primitive && !look.casts_shadow;
      const bool lean = (ground_marks || taps == 0) && flat && !shiny;
      if (ground_marks && flat) {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, lean ? 1 : 0, 0xFF);
      } else {
        glDisable(GL_STENCIL_TEST);
      }
      SceneProgram* p =
          scene_program(SceneShaderVariant{lean ? 0 : (flat ? taps : std::min(taps, 1)), textured,
                                           pixel_lit, shiny, lean});
      if (p == nullptr) {
        ok = false;
        break;
      }
      if (p->id != bound) glUseProgram(bound = p->id);
      if (textured) glBindTexture(GL_TEXTURE_2D, textures_.texture(surface));
      PartUniforms u;
      u.tint = tint_share(surface, primitive, textured);
      u.repeat = 1.0f / look.covers;
      // A primitive's colour is its shape's; a model's part without a texture has its surface's.
      u.base = primitive || textured ? Vec3(1.0f) : look.color;
      u.material = Vec4(look.specular, look.shininess, look.mirror, look.weathered);
      u.emissive = u.glow = Vec3(0.0f);
      if (look.glow == Glow::AtNight) u.emissive = look.glow_color * light.lamps;
      if (look.glow == Glow::WhenBraking) {
        u.emissive = look.glow_color * (0.3f * light.lamps);   // tail lights at night
        u.glow = look.glow_color;
      }
      u.glow_share = look.glow == Glow::WhenBraking ? 1.0f : 0.0f;
      set_part_uniforms(*p, u);
      if (!preview) counter_.begin(counted_pass(primitive, surface), pixels);
      draw_part(part, batch.count);
      if (!preview) counter_.end();
    }
    if (!ok) break;
  }
  if (preview) counter_.end();
  glDisable(GL_STENCIL_TEST);
  glBindVertexArray(0);
  glBindSampler(kAlbedoUnit, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glUseProgram(0);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  return ok;
}

void GlRenderer::set_part_uniforms(SceneProgram& p, const PartUniforms& u) {
  PartUniforms& held = p.held;
  if (held.tint != u.tint) glUniform1f(p.tint, held.tint = u.tint);
  if (held.repeat != u.repeat) glUniform1f(p.repeat, held.repeat = u.repeat);
  if (held.base != u.base) glUniform3fv(p.base, 1, glm::value_ptr(held.base = u.base));
  if (held.material != u.material) glUniform4fv(p.material, 1, glm::value_ptr(held.material = u.material));
  if (held.emissive != u.emissive) glUniform3fv(p.emissive, 1, glm::value_ptr(held.emissive = u.emissive));
  if (held.glow != u.glow) glUniform3fv(p.glow_color, 1, glm::value_ptr(held.glow = u.glow));
  if (held.glow_share != u.glow_share) glUniform1f(p.glow_share, held.glow_share = u.glow_share);
}

void GlRenderer::draw_sky(const ViewCamera& camera, const SceneLight& light, PixelSize drawn) {
  const Mat4 inverse = glm::inverse(camera.projection * camera.view);
  const int floor_row = sky_floor_row(inverse, camera.eye, kGroundPlaneReach, drawn.height);
  if (floor_row >= drawn.height) return;
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, floor_row, drawn.width, drawn.height - floor_row);
  // At the far plane, behind everything: the depth test leaves only the open sky.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glUseProgram(sky_program_);
  glUniformMatrix4fv(sky_inverse_, 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3fv(sky_eye_, 1, glm::value_ptr(camera.eye));
  glUniform3fv(sky_horizon_, 1, glm::value_ptr(light.sky_color));
  glUniform3fv(sky_zenith_, 1, glm::value_ptr(light.zenith_color));
  const Vec3 to_sun = -glm::normalize(light.sun_direction);
  glUniform3fv(sky_to_sun_, 1, glm::value_ptr(to_sun));
  glUniform3fv(sky_sun_, 1, glm::value_ptr(light.sun_color));
  glUniform1f(sky_disc_, light.sun_disc);
  glBindVertexArray(sky_vao_);
  counter_.begin(FramePass::Sky, static_cast<double>(drawn.width) * drawn.height);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  counter_.end();
  glBindVertexArray(0);
  glUseProgram(0);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace dealership
