// Components: the behaviour attached to scene objects.
//
// Lifecycle, in this order for each component (tested in tests/platform/scene):
//   awake          once, when the component exists on an object active in the hierarchy
//                  (added to an inactive object: when the object first becomes active)
//   on_enable      after awake, and whenever object and component become active again
//   start          once, at the first frame the component is active, before its first update
//   fixed_update   every fixed physics step (60 Hz of game time; none while time scale is 0)
//   update         every frame; late_update after every component's update
//   on_disable     when the component or its object stops being active; the object's
//                  deactivation also stops every timed sequence of its components
//   on_destroy     last, when the object is destroyed at the end of the frame
// Contacts (on_trigger_*, on_collision_*) come after the fixed step that found them.
// fixed_update, update, late_update and on_trigger_stay reach only the types that (or
// whose bases) override them: the World lists a component for those calls alone. A
// component with nothing to do until its object moves may rest_until_moved(); one
// waiting on its own state may rest() until it wake()s.
// Application notices (pause, focus, quit, low memory) reach every active component.
//
// A component type names itself with DEALERSHIP_COMPONENT(Type) and may publish its
// operations and fields with a static describe(Describe<Type>&) (see type_info.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/scene/type_info.h"
#include "platform/sequence/sequence.h"

namespace dealership {

class GameObject;
class World;

// What a collision reports to both bodies.
struct ContactPoint {
  Vec3 point{};
  Vec3 normal{};
  Vec3 local_point{};   // `point` in this side's own frame, at its pose after the step
};
struct Collision {
  ObjectId other;                       // the other object
  Vec3 relative_velocity{};             // metres per second, other minus this
  float other_mass = 0.0f;              // kilograms; 0 for static bodies
  std::vector<ContactPoint> contacts;
  float impact_speed() const;           // length of relative_velocity
};

// The per-frame calls a component type can have work in. The World lists a component
// only for the calls its type overrides, so the many that ignore them cost nothing.
enum FramePhase : std::uint8_t {
  kFixedPhase = 1 << 0,
  kUpdatePhase = 1 << 1,
  kLatePhase = 1 << 2,
  kTriggerStayPhase = 1 << 3,
};
inline constexpr std::uint8_t kListedPhases = kFixedPhase | kUpdatePhase | kLatePhase;   // the walked lists

// Which of those calls a type overrides, read from its members' types at compile time
// (a member pointer's class is the class that declared the member). Component types
// befriend it through DEALERSHIP_COMPONENT, so protected overrides are seen too.
struct PhaseProbe {
  template <class T> static constexpr std::uint8_t of();
};

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  virtual const TypeInfo& type() const = 0;
  std::string_view type_name() const { return type().name; }

  GameObject& object() const { return *object_; }
  ObjectId object_id() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled and on an object active in the hierarchy: the component gets updates.
  bool is_active_and_enabled() const;

  // Timed sequences owned by this component (see sequence.h). Starting one runs it to
  // its first wait before returning. A name lets stop_sequence(name) find it later.
  SequenceId start_sequence(Sequence sequence, std::string name = {});
  void stop_sequence(SequenceId id);
  void stop_sequence(std::string_view name);
  void stop_all_sequences();
  bool sequence_running(SequenceId id) const;
  bool sequence_running(std::string_view name) const;

 protected:
  virtual void awake() {}
  virtual void on_enable() {}
  virtual void on_disable() {}
  virtual void start() {}
  virtual void fixed_update() {}
  virtual void update() {}
  virtual void late_update() {}
  virtual void on_destroy() {}
  virtual void on_trigger_enter(GameObject& other) {}
  virtual void on_trigger_stay(GameObject& other) {}
  virtual void on_trigger_exit(GameObject& other) {}
  virtual void on_collision_enter(const Collision& collision) {}
  virtual void on_collision_exit(const Collision& collision) {}
  virtual void on_application_pause(bool paused) {}
  virtual void on_application_focus(bool focused) {}
  virtual void on_application_quit() {}
  virtual void on_low_memory() {}

  // Takes this component off the walks of `phases` (FramePhase bits of the listed
  // calls) until its object's world pose next changes: it, an ancestor or physics moves
  // it. Switching it off ends the rest, so it is back on when switched on again.
  void rest_until_moved(std::uint8_t phases = kUpdatePhase);
  // The same until the component itself calls wake(): for work that waits on its own
  // state (an animator whose parameters did not change). wake() also ends a rest until
  // moved; it costs nothing when the component is not resting.
  void rest(std::uint8_t phases = kUpdatePhase);
  void wake();

 private:
  friend class GameObject;
  friend class World;
  friend class Lifecycle;
  friend struct PhaseProbe;

  GameObject* object_ = nullptr;
  std::uint64_t order_ = 0;       // creation order: updates run in it
  std::uint8_t phases_ = 0;       // FramePhase bits its type overrides
  std::uint8_t listed_ = 0;       // FramePhase bits of the World's lists it is in
  std::uint8_t resting_ = 0;      // FramePhase bits it rests from (rest, rest_until_moved)
  bool wakes_on_move_ = false;    // in its object's move wakers (rest_until_moved)
  bool start_listed_ = false;     // in the World's start list: awake, active and enabled, not started
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enable_notified_ = false;  // on_enable sent and no on_disable since
  bool destroyed_ = false;
};

template <class T>
constexpr std::uint8_t PhaseProbe::of() {
  using Plain = void (Component::*)();
  std::uint8_t phases = 0;
  if (!std::is_same_v<decltype(&T::fixed_update), Plain>) phases |= kFixedPhase;
  if (!std::is_same_v<decltype(&T::update), Plain>) phases |= kUpdatePhase;
  if (!std::is_same_v<decltype(&T::late_update), Plain>) phases |= kLatePhase;
  if (!std::is_same_v<decltype(&T::on_trigger_stay), void (Component::*)(GameObject&)>) phases |= kTriggerStayPhase;
  return phases;
}

}  // namespace dealership

// Inside a component class body: names the type and ties it to its TypeInfo.
#define DEALERSHIP_COMPONENT(Type)                                                          \
 public:                                                                                    \
  static constexpr std::string_view kTypeName = #Type;                                      \
  const ::dealership::TypeInfo& type() const override { return ::dealership::type_info_of<Type>(); } \
  friend struct ::dealership::PhaseProbe;                                                   \
                                                                                            \
 private:
