/*
 * Looks up published members by exact name; a result points into the TypeInfo's own map, and an
 * unknown name gives null rather than an error.
 */
#include "platform/scene/type_info.h"

namespace dealership {

const FieldAccess* TypeInfo::find_field(std::string_view n) const {
  auto it = fields.find(n);
  return it == fields.end() ? nullptr : &it->second;
}
const RefAccess* TypeInfo::find_ref(std::string_view n) const {
  auto it = refs.find(n);
  return it == refs.end() ? nullptr : &it->second;
}
const OpAccess* TypeInfo::find_op(std::string_view n) const {
  auto it = ops.find(n);
  return it == ops.end() ? nullptr : &it->second;
}

}  // namespace dealership
