/*
 * Builds one table of shading values, a row per Surface, and answers lookups from it. Rows are
 * made by surface_row() and, where the highlight must be lit per pixel, passed through
 * per_pixel(). Both public functions read the table through surface_look(), so its range check
 * covers them both. Rows are matched to surfaces by position alone: a new Surface needs its row at
 * the same place, and one left out at the end still compiles and takes SurfaceLook's defaults.
 */
#include "app/window/surface_looks.h"

#include <array>

namespace dealership {
namespace {

constexpr Vec3 kLookLampLight{1.0f, 0.88f, 0.6f};
constexpr Vec3 kLookBrakeLight{1.0f, 0.08f, 0.05f};

// The arguments are positional, so a glowing row has to pass `casts` as well to reach `glow`, as
// the lamp rows do with true. pixel_shine is not set here and stays false unless per_pixel() wraps
// the row.
SurfaceLook surface_row(Vec3 color, float covers, float specular, float shininess, float mirror, float weathered,
                        float textured_tint, bool model_tint, bool casts = true, Glow glow = Glow::None,
                        Vec3 glow_color = {}) {
  SurfaceLook row;
  row.color = color;
  row.covers = covers;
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

// Works on its own copy of the row, so a call can wrap surface_row() right inside the table.
SurfaceLook per_pixel(SurfaceLook row) {
  row.pixel_shine = true;
  return row;
}

// In the order of Surface.
const std::array<SurfaceLook, static_cast<std::size_t>(Surface::Count)> kLooks{
    surface_row({1, 1, 1}, 2, 0.05f, 16, 0, 1, 0, true),                        // Plain
    per_pixel(surface_row({1, 1, 1}, 2, 0.6f, 90, 0.12f, 0.3f, 0, true)),                      // Paint: clear coat
    per_pixel(surface_row({0.2f, 0.27f, 0.34f}, 2, 0.9f, 120, 0.55f, 0.2f, 0, false)),                  // Glass
    per_pixel(surface_row({0.8f, 0.82f, 0.85f}, 2, 1.0f, 80, 0.7f, 0.2f, 0, false)),                   // Chrome
    surface_row({0.1f, 0.1f, 0.11f}, 1, 0.08f, 12, 0, 0.6f, 0, false),                     // Rubber
    per_pixel(surface_row({1, 1, 1}, 1, 0.4f, 60, 0.1f, 0, 0, false, true, Glow::AtNight, kLookLampLight)),   // Lamp
    per_pixel(surface_row({0.55f, 0.06f, 0.05f}, 1, 0.4f, 60, 0.1f, 0, 0, false, true, Glow::WhenBraking, kLookBrakeLight)),
    surface_row({0.93f, 0.76f, 0.6f}, 1, 0.12f, 20, 0, 0.3f, 0, false),                      // Skin
    surface_row({1, 1, 1}, 1, 0.02f, 8, 0, 0.6f, 0, true),                          // Cloth
    surface_row({1, 1, 1}, 1, 0.15f, 24, 0, 0.4f, 0, false),                       // Hair
    surface_row({0.25f, 0.25f, 0.27f}, 6, 0.06f, 20, 0, 1, 0, false, false),                 // Asphalt
    surface_row({0.62f, 0.62f, 0.6f}, 3, 0.04f, 16, 0, 1, 0, false, false),                  // Pavement
    surface_row({0.75f, 0.75f, 0.72f}, 2, 0.04f, 16, 0, 1, 0, false, false),                   // Kerb
    surface_row({0.3f, 0.55f, 0.25f}, 4, 0.02f, 8, 0, 1, 0, false, false),                   // Grass
    surface_row({0.86f, 0.8f, 0.7f}, 6, 0.04f, 16, 0, 0.8f, 1, false),                    // Facade
    surface_row({0.45f, 0.24f, 0.2f}, 4, 0.1f, 24, 0, 1, 0, false),                          // Roof
    surface_row({0.6f, 0.44f, 0.28f}, 2, 0.04f, 12, 0, 0.8f, 0, false),                      // Wood
    surface_row({0.42f, 0.3f, 0.18f}, 2, 0.02f, 8, 0, 0.6f, 0, false),                       // Bark
    surface_row({0.3f, 0.55f, 0.22f}, 2, 0.05f, 10, 0, 0.8f, 0, false),                        // Leaves
    surface_row({0.58f, 0.6f, 0.64f}, 2, 0.5f, 48, 0.15f, 0.6f, 1, false),                    // Metal
    surface_row({0.95f, 0.95f, 0.92f}, 6, 0.05f, 16, 0, 1, 1, false, false),   // LotPaint: the slot's state
    surface_row({0.95f, 0.82f, 0.2f}, 2, 0.2f, 32, 0, 0.4f, 0, false),     // Sign
    surface_row({0.86f, 0.8f, 0.7f}, 6, 0.04f, 16, 0, 0.8f, 1, false),    // FacadeGround: a facade's street storeys
};

}  // namespace

const SurfaceLook& surface_look(Surface surface) {
  const auto i = static_cast<std::size_t>(surface);
  // Surface::Count or any value past it gets row 0 instead of reading beyond the table.
  return kLooks[i < kLooks.size() ? i : 0];
}

// The order of the tests matters. Wood on a model gives 0; on a primitive it gives 1 untextured
// and 0 textured, while a textured Facade primitive gives 1.
float tint_share(Surface surface, bool primitive, bool textured) {
  const SurfaceLook& look = surface_look(surface);
  // Comes first because these rows have a textured_tint of 0, which would otherwise drop the
  // colour from a textured primitive.
  if (look.model_tint) return 1.0f;
  if (!primitive) return 0.0f;
  return textured ? look.textured_tint : 1.0f;
}

}  // namespace dealership
