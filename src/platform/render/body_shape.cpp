/*
 * Publishes the shape name as a described field of the component.
 */
#include "platform/render/body_shape.h"

namespace dealership {

void BodyShape::describe(Describe<BodyShape>& d) { d.field(MEMBER(kind)); }

}  // namespace dealership
