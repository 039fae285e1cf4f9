/*
 * Publishes a material's colour as formatted text and its texture name as a field.
 */
#include "platform/render/material.h"

#include "platform/text_format.h"

namespace dealership {

void Material::describe(Describe<Material>& d) {
  d.computed("color", [](const Material& m) { return format_components(m.color); })
      .field(MEMBER(texture));
}

}  // namespace dealership
