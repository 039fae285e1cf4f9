// Listener lists of interface widgets (a button's click, a slider's value change).
//
// Two kinds of listener: bindings, which name an operation of a component on some
// object (what a scene file or the inspector sets up: they survive remove_listeners),
// and code listeners added at run time (remove_listeners clears them). invoke() runs
// bindings first, then code listeners, each in the order added.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/scene/type_info.h"

namespace dealership {

class World;

struct OpBinding {
  ObjectId target;          // the object holding the component
  std::string component;    // its type name, e.g. "GameManager"
  std::string op;           // the operation, e.g. "BuyNextOffice"
  OpArgs args;              // fixed arguments; empty: the event's own value is passed
};

// Calls a bound operation; returns an error text (missing object, type or op), empty on success.
std::string call_binding(World& world, const OpBinding& binding, const OpArgs& event_args);

template <class... A>
class UiEvent {
 public:
  using Listener = std::function<void(A...)>;

  void add_binding(OpBinding binding) { bindings_.push_back(std::move(binding)); }
  void add_listener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void remove_listeners() { listeners_.clear(); }
  const std::vector<OpBinding>& bindings() const { return bindings_; }
  std::size_t listener_count() const { return listeners_.size(); }

  // Runs every binding and listener; errors of bindings are logged by the caller's world.
  void invoke(World& world, A... values) {
    const OpArgs event_args{detail::Converter<detail::Plain<A>>::to_text(values)...};
    const auto bindings = bindings_;   // a handler may rebind the widget
    for (const OpBinding& b : bindings) report(world, call_binding(world, b, event_args));
    const auto listeners = listeners_;
    for (const Listener& l : listeners) l(values...);
  }

 private:
  static void report(World& world, const std::string& error);
  std::vector<OpBinding> bindings_;
  std::vector<Listener> listeners_;
};

void report_binding_error(World& world, const std::string& error);

template <class... A>
void UiEvent<A...>::report(World& world, const std::string& error) {
  if (!error.empty()) report_binding_error(world, error);
}

}  // namespace dealership
