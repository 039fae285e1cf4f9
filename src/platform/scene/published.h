// Members a component publishes under its type's name, its own and its parts'.
//
// A component type may declare itself a part of another (`Describe::part_of`): when both
// sit on one object, the part's operations, fields and held objects are reached as the
// other's. A game flow thereby keeps its state and code in its own folder while buttons,
// scene bindings and scripts keep one name for it ("GameManager.BuyCar").
// The component's own member wins over a part's; parts are searched in the object's
// component order. Does not offer: parts on other objects, or parts of parts.
#pragma once

#include <string_view>

#include "platform/scene/type_info.h"

namespace dealership {

class Component;

// The component that publishes a member, and its access; all null when none does.
struct PublishedOp {
  Component* owner = nullptr;
  const OpAccess* access = nullptr;
};
struct PublishedField {
  Component* owner = nullptr;
  const FieldAccess* access = nullptr;
};
struct PublishedRef {
  Component* owner = nullptr;
  const RefAccess* access = nullptr;
};

PublishedOp find_published_op(const Component& facade, std::string_view name);
PublishedField find_published_field(const Component& facade, std::string_view name);
PublishedRef find_published_ref(const Component& facade, std::string_view name);

}  // namespace dealership
