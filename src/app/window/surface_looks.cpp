#include "app/window/surface_looks.h"

#include <array>

namespace dealership {
namespace {

constexpr Vec3 kLookLampLight{1.0f, 0.88f, 0.6f};
constexpr Vec3 kLookBrakeLight{1.0f, 0.08f, 0.05f};

SurfaceLook surface_row(float covers, float specular, float shininess, float mirror, float weathered,
                        float textured_tint, bool model_tint, bool casts = true, Glow glow = Glow::None,
                        Vec3 glow_color = {}) {
  SurfaceLook row;
  row.covers = Vec2(covers);
  row.specular = specular;
  row.shininess = shininess;
  row.mirror = mirror;
  row.weathered = weathered;
  row.textured_tint = textured_tint;
  row.model_tint = model_tint;
  row.casts_shadow = casts;
  row.glow = glow;
  row.glow_color = glow_color;
  return row;
}

// Painted once over its part, clear where there is no paint.
SurfaceLook laid_once(SurfaceLook row, bool cutout) {
  row.covers = Vec2(1.0f);
  row.laid_once = true;
  row.cutout = cutout;
  return row;
}

// In the order of Surface.
const std::array<SurfaceLook, static_cast<std::size_t>(Surface::Count)> kLooks{
    surface_row(2, 0.05f, 16, 0, 1, 0, true),                        // Plain
    surface_row(2, 0.6f, 90, 0.12f, 0.3f, 0, true),                      // Paint: clear coat
    surface_row(2, 0.9f, 120, 0.55f, 0.2f, 0, false),                  // Glass
    surface_row(2, 1.0f, 80, 0.7f, 0.2f, 0, false),                   // Chrome
    surface_row(1, 0.08f, 12, 0, 0.6f, 0, false),                     // Rubber
    surface_row(1, 0.4f, 60, 0.1f, 0, 0, false, true, Glow::AtNight, kLookLampLight),   // Lamp
    surface_row(1, 0.4f, 60, 0.1f, 0, 0, false, true, Glow::WhenBraking, kLookBrakeLight),
    surface_row(1, 0.12f, 20, 0, 0.3f, 0, false),                      // Skin
    surface_row(1, 0.02f, 8, 0, 0.6f, 0, true),                          // Cloth
    surface_row(1, 0.15f, 24, 0, 0.4f, 0, false),                       // Hair
    surface_row(8, 0.06f, 20, 0, 1, 0, false, false),                 // Asphalt
    surface_row(4, 0.04f, 16, 0, 1, 0, false, false),                  // Pavement
    surface_row(2, 0.04f, 16, 0, 1, 0, false, false),                   // Kerb
    surface_row(8, 0.02f, 8, 0, 1, 0, false, false),                   // Grass
    surface_row(6, 0.04f, 16, 0, 0.8f, 1, false),                    // Facade
    surface_row(4, 0.1f, 24, 0, 1, 0, false),                          // Roof
    surface_row(2, 0.04f, 12, 0, 0.8f, 0, false),                      // Wood
    surface_row(1, 0.02f, 8, 0, 0.6f, 0, false),                       // Bark
    surface_row(2, 0.05f, 10, 0, 0.8f, 0, false),                        // Leaves
    surface_row(1, 0.5f, 48, 0.15f, 0.6f, 1, false),                    // Metal
    laid_once(surface_row(1, 0.05f, 16, 0, 1, 1, false, false), true),   // LotPaint: the slot's state
    laid_once(surface_row(1, 0.2f, 32, 0, 0.4f, 0, false), false),     // Sign
};

}  // namespace

const SurfaceLook& surface_look(Surface surface) {
  const auto i = static_cast<std::size_t>(surface);
  return kLooks[i < kLooks.size() ? i : 0];
}

float tint_share(Surface surface, bool primitive, bool textured) {
  const SurfaceLook& look = surface_look(surface);
  if (look.model_tint) return 1.0f;
  if (!primitive) return 0.0f;
  return textured ? look.textured_tint : 1.0f;
}

}  // namespace dealership
