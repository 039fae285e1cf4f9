/*
 * Sets up and fills a texture through the active unit's 2D binding, which is left at zero.
 */
#include "app/window/gl_texture.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

namespace dealership {

unsigned make_clamped_texture(int internal_format, int width, int height, unsigned format, const void* pixels) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // The default filter needs mipmaps, and with level 0 alone the texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // At the default of 4, rows of 3 bytes would be read 4 apart; this stays set afterwards.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, internal_format, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

}  // namespace dealership
