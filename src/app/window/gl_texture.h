// Makes a GL texture for a picture drawn once over its own area (an interface picture, a
// light pool's falloff, an offscreen view): linear filtering, edges clamped, no mipmaps.
//
// Offers: make_clamped_texture(). Needs a current GL context.
// Does not offer: mipmapped, tiling textures (the scene's surfaces: surface_textures.h).
#pragma once

namespace dealership {

// A new texture of `width` x `height` with `internal_format` (for example GL_RGBA8),
// filled from `pixels` of `format` bytes (tightly packed rows), or left undefined when
// `pixels` is null. Returns its name; the caller deletes it.
unsigned make_clamped_texture(int internal_format, int width, int height, unsigned format, const void* pixels);

}  // namespace dealership
