// Small helpers the sale flow uses on the objects it holds: call a component's
// published operation by name when the component exists.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/object.h"

namespace dealership {

class World;

namespace sale_ui {

// Where the sale sliders (the asking price, the customer's bargain) start: 100 %.
inline constexpr float kSliderTop = 100.0f;

// Calls `op` of the component `type` on `object` when it is there; false when absent.
// A failing call is logged as a warning.
bool call_if_present(World& world, GameObject& object, std::string_view type, std::string_view op,
                     const OpArgs& args = {});
// The same for the scene's single component of that type.
bool call_if_present(World& world, std::string_view type, std::string_view op, const OpArgs& args = {});

}  // namespace sale_ui
}  // namespace dealership
