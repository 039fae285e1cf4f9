#include "platform/render/material.h"

#include "platform/text_format.h"

namespace dealership {

void Material::describe(Describe<Material>& d) {
  d.computed("color",
             [](const Material& m) {
               return format_number(m.color.r) + " " + format_number(m.color.g) + " " + format_number(m.color.b) +
                      " " + format_number(m.color.a);
             })
      .field("texture", &Material::texture);
}

}  // namespace dealership
