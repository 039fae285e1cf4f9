/*
 * Runs a component's operation by name. The two public overloads differ only in where they find
 * the component, on a given object or in the scene, and both pass it to call_on.
 */
#include "trade/sale_ui.h"

#include "platform/scene/world.h"
#include "platform/services/log.h"
#include "platform/ui/widgets.h"

namespace dealership::sale_ui {
namespace {

// True means the operation was found, even if it then reported an error. A null component or an
// unknown operation gives false without a log line.
bool call_on(World& world, Component* c, std::string_view op, const OpArgs& args) {
  if (!c) return false;
  const OpAccess* access = c->type().find_op(op);
  if (!access) return false;
  const std::string error = access->call(*c, args);
  if (!error.empty()) world.log().warning(std::string(c->type_name()) + "." + std::string(op) + ": " + error);
  return true;
}

}  // namespace

bool call_if_present(World& world, GameObject& object, std::string_view type, std::string_view op,
                     const OpArgs& args) {
  return call_on(world, object.get_component(type), op, args);
}

bool call_if_present(World& world, std::string_view type, std::string_view op, const OpArgs& args) {
  return call_on(world, world.find_component(type), op, args);
}

}  // namespace dealership::sale_ui
