// What a component type offers to the outside by name: its operations, its state
// fields and the objects it holds.
//
// Buttons, the automation protocol and scene data all reach components through this,
// so a button in a scene file, a `press` in a script and a click in the window call
// the very same function. A component type fills its TypeInfo in a static
// `describe(Describe<T>&)`; types without one still get a TypeInfo with their name.
//
// Offers: ops (member functions taking int/float/double/bool/string arguments),
// fields (int/float/double/bool/string members and vectors of them, read as text and
// set from text), refs (ObjectId members, vectors and arrays of them), a factory.
// Does not offer: general reflection of arbitrary types or nested structs.
//
// How a component publishes its members: each row of its `describe` names the member
// once, and the published name is the member's own token:
//
//   static void describe(Describe<Shop>& d) {
//     d.field(MEMBER(price))                  // "price", read and set as text
//         .ref(MEMBER(label))                 // "label", an ObjectId (or a list of them)
//         .op(MEMBER(Buy))                    // "Buy", called with its arguments parsed
//         .computed("open", [](const Shop& s) { return s.is_open(); })
//         .field("level", &Shop::level_);     // published under another name
//   }
//
// Members of a base class work the same way (MEMBER(x) in Describe<Derived> reaches
// Base::x through the base). A name given explicitly with a member pointer is for
// the few members published under another name, or whose name is overloaded (the
// pointer's signature then picks the overload).
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/handle.h"
#include "platform/text_format.h"

namespace dealership {

class Component;
class GameObject;

using OpArgs = std::vector<std::string>;

struct FieldAccess {
  std::function<std::string(const Component&)> get;
  // Returns an error text, empty when the value was taken. Empty function: read-only.
  std::function<std::string(Component&, std::string_view)> set;
  // List fields: element count and one element as text.
  std::function<std::size_t(const Component&)> size;
  std::function<std::string(const Component&, std::size_t)> element;
};

struct RefAccess {
  std::function<std::vector<ObjectId>(const Component&)> get;
  bool is_list = false;
};

struct OpAccess {
  std::size_t arity = 0;
  // Returns an error text (bad argument count or value), empty when the call ran.
  std::function<std::string(Component&, const OpArgs&)> call;
};

struct TypeInfo {
  std::string name;
  std::map<std::string, FieldAccess, std::less<>> fields;
  std::map<std::string, RefAccess, std::less<>> refs;
  std::map<std::string, OpAccess, std::less<>> ops;
  // The type this one is a part of (published.h): its members are reached as that
  // type's when both sit on one object. Empty for most types.
  std::string part_of;
  // Adds a default-constructed component of this type; empty for types that need arguments.
  std::function<Component&(GameObject&)> create;

  const FieldAccess* find_field(std::string_view n) const;
  const RefAccess* find_ref(std::string_view n) const;
  const OpAccess* find_op(std::string_view n) const;
};

// --- text conversion of the value types fields and op arguments use -------------

namespace detail {

template <class V> struct Converter;

template <> struct Converter<int> {
  static std::string to_text(int v) { return format_number(v); }
  static std::optional<int> from_text(std::string_view t) { return parse_int(t); }
};
template <> struct Converter<float> {
  static std::string to_text(float v) { return format_number(v); }
  static std::optional<float> from_text(std::string_view t) { return parse_float(t); }
};
template <> struct Converter<double> {
  static std::string to_text(double v) { return format_number(v); }
  static std::optional<double> from_text(std::string_view t) { return parse_double(t); }
};
template <> struct Converter<bool> {
  static std::string to_text(bool v) { return v ? "true" : "false"; }
  static std::optional<bool> from_text(std::string_view t) { return parse_bool(t); }
};
template <> struct Converter<std::string> {
  static std::string to_text(const std::string& v) { return v; }
  static std::optional<std::string> from_text(std::string_view t) { return std::string(t); }
};

template <class V>
concept Scalar = requires(V v, std::string_view t) {
  { Converter<V>::to_text(v) } -> std::convertible_to<std::string>;
  Converter<V>::from_text(t);
};

template <class V> struct IsVector : std::false_type {};
template <class E> struct IsVector<std::vector<E>> : std::true_type { using Element = E; };

template <class A>
using Plain = std::remove_cvref_t<A>;

}  // namespace detail

// A member named once by MEMBER(m): its name text and a getter of its member pointer
// in the described type (called with a null T*, it returns &T::m).
template <class PointerOf>
struct NamedMember {
  std::string_view name;
  PointerOf pointer_of;

  template <class T>
  auto pointer_in() const {
    return pointer_of(static_cast<T*>(nullptr));
  }
};

// The row of a describe table for member `m`, published under its own name.
#define MEMBER(m) \
  ::dealership::NamedMember { #m, [](auto* self) { return &std::remove_pointer_t<decltype(self)>::m; } }

// Members may be declared in T or in a base class of T (a flow's state mixed into a
// controller); either way they are reached through the base, never through a
// converted member pointer.
template <class T>
class Describe {
 public:
  explicit Describe(TypeInfo& info) : info_(info) {}

  // A scalar or list-of-scalars member, readable and settable as text.
  template <class V, class Owner>
    requires std::is_base_of_v<Owner, T>
  Describe& field(std::string name, V Owner::*member) {
    FieldAccess access;
    if constexpr (detail::Scalar<V>) {
      access.get = [member](const Component& c) { return detail::Converter<V>::to_text(as<Owner>(c).*member); };
      access.set = [member, name](Component& c, std::string_view text) -> std::string {
        auto value = detail::Converter<V>::from_text(text);
        if (!value) return "'" + std::string(text) + "' is not a valid value for " + name;
        as<Owner>(c).*member = *value;
        return {};
      };
    } else if constexpr (detail::IsVector<V>::value) {
      using E = typename detail::IsVector<V>::Element;
      static_assert(detail::Scalar<E>, "list fields hold scalars");
      access.size = [member](const Component& c) { return (as<Owner>(c).*member).size(); };
      access.element = [member](const Component& c, std::size_t i) {
        return detail::Converter<E>::to_text(static_cast<E>((as<Owner>(c).*member)[i]));
      };
      access.get = [member](const Component& c) {
        std::string out;
        for (const auto& e : as<Owner>(c).*member) {
          if (!out.empty()) out += ' ';
          out += detail::Converter<E>::to_text(static_cast<E>(e));
        }
        return out;
      };
    } else {
      static_assert(sizeof(V) == 0, "field type not supported: use a getter");
    }
    info_.fields[std::move(name)] = std::move(access);
    return *this;
  }

  template <class PointerOf>
  Describe& field(NamedMember<PointerOf> m) {
    return field(std::string(m.name), m.template pointer_in<T>());
  }

  // A read-only value computed by a getter.
  template <class Getter>
  Describe& computed(std::string name, Getter getter) {
    FieldAccess access;
    access.get = [getter](const Component& c) {
      using V = detail::Plain<decltype(getter(static_cast<const T&>(c)))>;
      return detail::Converter<V>::to_text(getter(static_cast<const T&>(c)));
    };
    info_.fields[std::move(name)] = std::move(access);
    return *this;
  }

  // An object the component holds (a panel, a label, a point), or a list of them.
  template <class Owner>
    requires std::is_base_of_v<Owner, T>
  Describe& ref(std::string name, ObjectId Owner::*member) {
    info_.refs[std::move(name)] =
        RefAccess{[member](const Component& c) { return std::vector<ObjectId>{as<Owner>(c).*member}; }, false};
    return *this;
  }
  template <class Owner>
    requires std::is_base_of_v<Owner, T>
  Describe& ref(std::string name, std::vector<ObjectId> Owner::*member) {
    info_.refs[std::move(name)] = RefAccess{[member](const Component& c) { return as<Owner>(c).*member; }, true};
    return *this;
  }
  template <std::size_t N, class Owner>
    requires std::is_base_of_v<Owner, T>
  Describe& ref(std::string name, std::array<ObjectId, N> Owner::*member) {
    info_.refs[std::move(name)] = RefAccess{
        [member](const Component& c) {
          const auto& a = as<Owner>(c).*member;
          return std::vector<ObjectId>(a.begin(), a.end());
        },
        true};
    return *this;
  }

  template <class PointerOf>
  Describe& ref(NamedMember<PointerOf> m) {
    return ref(std::string(m.name), m.template pointer_in<T>());
  }

  // Publishes this type's members under `facade`'s name as well (published.h).
  Describe& part_of(std::string facade) {
    info_.part_of = std::move(facade);
    return *this;
  }

  // A public operation, callable by buttons, scene bindings and the protocol.
  template <class R, class Owner, class... A>
    requires std::is_base_of_v<Owner, T>
  Describe& op(std::string name, R (Owner::*fn)(A...)) {
    OpAccess access;
    access.arity = sizeof...(A);
    access.call = [fn, name](Component& c, const OpArgs& args) -> std::string {
      if (args.size() != sizeof...(A)) {
        return name + " takes " + std::to_string(sizeof...(A)) + " argument(s), got " +
               std::to_string(args.size());
      }
      return call_with(as<Owner>(c), fn, name, args, std::index_sequence_for<A...>{});
    };
    info_.ops[std::move(name)] = std::move(access);
    return *this;
  }
  template <class PointerOf>
  Describe& op(NamedMember<PointerOf> m) {
    return op(std::string(m.name), m.template pointer_in<T>());
  }

 private:
  template <class Owner>
  static const Owner& as(const Component& c) {
    return static_cast<const Owner&>(static_cast<const T&>(c));
  }
  template <class Owner>
  static Owner& as(Component& c) {
    return static_cast<Owner&>(static_cast<T&>(c));
  }

  template <class R, class Owner, class... A, std::size_t... I>
  static std::string call_with(Owner& self, R (Owner::*fn)(A...), const std::string& name, const OpArgs& args,
                               std::index_sequence<I...>) {
    std::tuple<std::optional<detail::Plain<A>>...> parsed{
        detail::Converter<detail::Plain<A>>::from_text(args[I])...};
    std::string error;
    ((std::get<I>(parsed) ? void()
                          : void(error.empty() ? error = name + ": argument " + std::to_string(I + 1) +
                                                         " '" + args[I] + "' is not valid"
                                               : error)),
     ...);
    if (!error.empty()) return error;
    (self.*fn)(*std::get<I>(parsed)...);
    return {};
  }

  TypeInfo& info_;
};

template <class T>
concept Describable = requires(Describe<T>& d) { T::describe(d); };

// The TypeInfo of a component type, built on first use and unchanged afterwards.
template <class T>
const TypeInfo& type_info_of();

}  // namespace dealership
