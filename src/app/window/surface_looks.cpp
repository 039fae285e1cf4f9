#include "app/window/surface_looks.h"

#include <array>

namespace dealership {
namespace {

constexpr Vec3 kLampLight{1.0f, 0.88f, 0.6f};
constexpr Vec3 kBrakeLight{1.0f, 0.08f, 0.05f};

SurfaceLook look(Vec3 fallback, float repeat, float specular, float shininess, float mirror, float weathered,
                 float textured_tint, bool model_tint, bool casts = true, Glow glow = Glow::None,
                 Vec3 glow_color = {}) {
  return SurfaceLook{fallback, repeat, specular, shininess, mirror, weathered, textured_tint, model_tint,
                     casts, glow, glow_color};
}

// In the order of Surface.
const std::array<SurfaceLook, static_cast<std::size_t>(Surface::Count)> kLooks{
    look({0.75f, 0.72f, 0.68f}, 2, 0.05f, 16, 0, 1, 0, true),                        // Plain
    look({0.7f, 0.1f, 0.1f}, 2, 0.6f, 90, 0.12f, 0.3f, 0, true),                      // Paint: clear coat
    look({0.06f, 0.08f, 0.1f}, 2, 0.9f, 120, 0.55f, 0.2f, 0, false),                  // Glass
    look({0.55f, 0.56f, 0.58f}, 2, 1.0f, 80, 0.7f, 0.2f, 0, false),                   // Chrome
    look({0.07f, 0.07f, 0.08f}, 1, 0.08f, 12, 0, 0.6f, 0, false),                     // Rubber
    look({0.95f, 0.92f, 0.82f}, 1, 0.4f, 60, 0.1f, 0, 0, false, true, Glow::AtNight, kLampLight),   // Lamp
    look({0.5f, 0.05f, 0.04f}, 1, 0.4f, 60, 0.1f, 0, 0, false, true, Glow::WhenBraking, kBrakeLight),
    look({0.93f, 0.76f, 0.6f}, 1, 0.12f, 20, 0, 0.3f, 0, false),                      // Skin
    look({0.3f, 0.4f, 0.6f}, 1, 0.02f, 8, 0, 0.6f, 0, true),                          // Cloth
    look({0.2f, 0.14f, 0.1f}, 1, 0.15f, 24, 0, 0.4f, 0, false),                       // Hair
    look({0.22f, 0.22f, 0.24f}, 6, 0.06f, 20, 0, 1, 0, false, false),                 // Asphalt
    look({0.62f, 0.62f, 0.6f}, 3, 0.04f, 16, 0, 1, 0, false, false),                  // Pavement
    look({0.7f, 0.7f, 0.68f}, 2, 0.04f, 16, 0, 1, 0, false, false),                   // Kerb
    look({0.3f, 0.55f, 0.25f}, 4, 0.02f, 8, 0, 1, 0, false, false),                   // Grass
    look({0.85f, 0.78f, 0.62f}, 6, 0.04f, 16, 0, 0.8f, 0.5f, false),                  // Facade
    look({0.55f, 0.25f, 0.2f}, 4, 0.1f, 24, 0, 1, 0, false),                          // Roof
    look({0.6f, 0.45f, 0.28f}, 2, 0.04f, 12, 0, 0.8f, 0, false),                      // Wood
    look({0.4f, 0.27f, 0.15f}, 2, 0.02f, 8, 0, 0.6f, 0, false),                       // Bark
    look({0.2f, 0.5f, 0.2f}, 2, 0.05f, 10, 0, 0.8f, 0, false),                        // Leaves
    look({0.6f, 0.6f, 0.65f}, 2, 0.5f, 48, 0.15f, 0.6f, 0, false),                    // Metal
    look({0.9f, 0.9f, 0.88f}, 6, 0.05f, 16, 0, 1, 1, false, false),                   // LotPaint: the slot's state
    look({0.95f, 0.85f, 0.2f}, 2, 0.2f, 32, 0, 0.4f, 0, false),                       // Sign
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
