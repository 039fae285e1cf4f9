// BodySetting: a RigidBody setting that tells its body when it changes, so the physics
// world re-applies only changed bodies instead of looking at every body each step.
// Reads and writes like the plain value (also through a type's published fields).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/type_info.h"

namespace dealership {

template <class T, class Owner>
class BodySetting {
 public:
  BodySetting(Owner* owner, T value) : owner_(owner), value_(value) {}
  BodySetting(const BodySetting&) = delete;
  BodySetting& operator=(const BodySetting& other) { return *this = other.value_; }

  BodySetting& operator=(T value) {
    if (value != value_) {
      value_ = value;
      owner_->setting_changed();
    }
    return *this;
  }
  operator T() const { return value_; }
  T get() const { return value_; }

 private:
  Owner* owner_;
  T value_;
};

namespace detail {
template <class T, class Owner>
struct Converter<BodySetting<T, Owner>> {
  static std::string to_text(const BodySetting<T, Owner>& v) { return Converter<T>::to_text(v.get()); }
  static std::optional<T> from_text(std::string_view t) { return Converter<T>::from_text(t); }
};
}  // namespace detail

}  // namespace dealership
