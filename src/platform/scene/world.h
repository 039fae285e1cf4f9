// The World: every scene object, the frame cycle, scene loading and the services.
//
// Sections: configuration · objects · components by type · scenes and templates ·
// time and input · the frame · application notices · services · subsystems.
//
// The frame (tick) runs these stages in order, FrameStage names each:
//   Input        the input queue: clicks, holds, slides, typed text, toggles, named
//                inputs, axes, the view heading, application notices, from the window
//                and the protocol alike; before the clocks move, so an operation a
//                press starts sees the time the previous frame ended at
//   Clocks       time and the frame counter step
//   Start        start() of components not yet started
//   FixedSteps   fixed updates, physics, contacts
//   Update       update(), then timed sequences whose wait is over
//   LateUpdate   late_update(), then end-of-frame sequences
//   FrameEnd     destroyed objects go, a requested scene load runs, the store commits
//                (a flushed frame or a load at once, other changes every 50 ms)
// Between frames the stage is Idle. A front end that draws a loading screen lets loads
// wait (set_scene_loads_wait): a load asked for in a frame is then built just before
// the next frame's input stage instead, with the same frame numbers and clocks.
//
// One World is one running game. Nothing here is global: the services (store, log,
// random, clock, analytics, adverts, audio) hang off the World, and each scene load
// rebuilds every object but the ones kept across loads.
//
// Does not offer: drawing (the front end reads the scene), physics (a subsystem).
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/handle.h"
#include "platform/input.h"
#include "platform/input_queue.h"
#include "platform/scene/object.h"
#include "platform/sequence/scheduler.h"
#include "platform/services/graphics.h"
#include "platform/time/time.h"

namespace dealership {

class SaveStore;
class Log;
class Random;
class Clock;
class Analytics;
class Adverts;
class AudioBackend;
enum class AdvertMode;

struct WorldConfig {
  std::filesystem::path save_dir;           // empty: the store lives in memory only
  std::filesystem::path assets_dir;         // the game's data folder
  std::uint64_t seed = 0;
  std::optional<std::string> clock_start;   // "YYYY-MM-DDTHH:MM:SS" local; empty: the system clock
  bool clock_follows_frames = false;        // headless: the wall clock moves 1/60 s a frame
  bool echo_log = true;                     // log lines also go to stderr
  int advert_mode = 0;                      // 0 grant, 1 fail, 2 simulated (see Adverts)
};

// A part of the engine that steps with the frame (physics, navigation, ...).
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void fixed_step(double dt) {}            // after the components' fixed updates
  virtual void before_update() {}                  // after the fixed steps, before updates
  virtual void after_late_update() {}
  virtual void on_object_destroyed(GameObject& object) {}
  virtual void on_scene_unloading() {}
};

enum class FrameStage { Idle, Input, Clocks, Start, FixedSteps, Update, LateUpdate, FrameEnd };

using SceneBuilder = std::function<void(World&)>;
using TemplateBuilder = std::function<ObjectId(World&, ObjectId parent)>;

class World {
 public:
  explicit World(WorldConfig config = {});
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  const WorldConfig& config() const { return config_; }

  // --- objects ---------------------------------------------------------------
  // Creates an active object under parent (null: a root). Valid at once.
  GameObject& create(std::string name, ObjectId parent = {});
  bool is_valid(ObjectId id) const;
  GameObject* find(ObjectId id) const;            // nullptr when destroyed or null
  GameObject& get(ObjectId id) const;             // asserts that the object exists
  // Destroys the object and its children at the end of the frame.
  void destroy(ObjectId id);
  // Shows or hides the object by handle; nothing happens when it is gone.
  void set_active(ObjectId id, bool active);
  // First active object with the name, in creation order (inactive ones are skipped).
  GameObject* find_by_name(std::string_view name) const;
  // Any object with the name, active or not.
  GameObject* find_any_by_name(std::string_view name) const;
  std::vector<GameObject*> find_all_by_name(std::string_view name) const;
  GameObject* find_with_tag(std::string_view tag) const;          // active only
  std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;  // active only
  // "a/b/c" from a root, by names; nullptr when any step is missing.
  GameObject* find_path(std::string_view path) const;
  std::string path_of(const GameObject& object) const;
  const std::vector<ObjectId>& roots() const { return roots_; }
  // Keeps a root object (and its children) through scene loads.
  void keep_across_loads(ObjectId id);
  std::size_t object_count() const { return live_objects_; }

  // --- components by type ----------------------------------------------------
  template <class T> T* find_component() const;            // first on an active object
  template <class T> std::vector<T*> find_components() const;   // on active objects
  template <class T> T* component(ObjectId id) const;      // on that object, or nullptr
  Component* find_component(std::string_view type_name) const;
  const TypeInfo* find_type(std::string_view type_name) const;
  template <class T> void register_type() { note_type(type_info_of<T>()); }

  // --- scenes and templates ----------------------------------------------------
  void register_scene(std::string name, SceneBuilder builder);
  bool has_scene(std::string_view name) const;
  // Loads at the end of this frame; false (and an error in the log) for unknown names.
  // `once_unloaded` runs when the old scene is gone and before the new one is built,
  // after the old scene's last writes (a reset wipes the save there).
  bool load_scene(std::string_view name, std::function<void()> once_unloaded = {});
  // Loads now (start-up, tests).
  bool load_scene_now(std::string_view name);
  const std::string& active_scene() const { return active_scene_; }
  bool scene_load_pending() const { return pending_scene_.has_value(); }
  // With `wait` (a window), a load asked for in a frame is not built at its end but
  // kept until the next tick begins or finish_scene_load(), so the front end can draw
  // a loading screen between. The new scene's first frame is the same frame either way.
  void set_scene_loads_wait(bool wait) { loads_wait_ = wait; }
  // Asks for `name` to be built before the next frame (a window's first scene, drawn
  // over a loading screen first); false (and an error) for unknown names.
  bool load_scene_next_frame(std::string_view name);
  // The scene waiting to be built between frames; empty when none is.
  std::string_view scene_waiting() const { return load_waits_ ? std::string_view(*pending_scene_) : std::string_view{}; }
  // Builds the waiting scene now (between frames; nothing when none waits).
  void finish_scene_load();

  void register_template(std::string name, TemplateBuilder builder);
  bool has_template(std::string_view name) const;
  // Builds a copy of a registered template under parent at a world pose.
  ObjectId instantiate(std::string_view name, ObjectId parent = {}, std::optional<Vec3> position = {},
                       std::optional<Quat> rotation = {});

  // --- time and input ------------------------------------------------------------
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  // Queues what the player did; the next frame's input stage applies it.
  void queue_input(InputEvent event) { input_queue_.push(std::move(event)); }
  const InputQueue& input_queue() const { return input_queue_; }
  // Applies one event now, as the input stage would (between frames only: a protocol
  // notice). A widget that is gone, hidden or not interactable by then is skipped with
  // a warning in the log naming its path.
  void apply_input_now(const InputEvent& event);
  // Called with every event as it is applied, before the checks (a recording).
  void set_input_observer(std::function<void(const InputEvent&)> observer) { input_observer_ = std::move(observer); }
  // Queues a named input; it counts as changed in the next frame.
  void set_input(std::string_view name, bool down) { queue_input(named_event(std::string(name), down)); }
  bool input_went_down(std::string_view name) const { return input_.went_down(name, time_.frame_count); }

  // --- the frame -------------------------------------------------------------------
  // Runs one frame of unscaled_delta real seconds (default: one 60 Hz step).
  void tick(double unscaled_delta = 1.0 / 60.0);
  // The next frame runs with this unscaled delta (slow-frame checks).
  void override_next_frame_time(double seconds) { next_frame_time_ = seconds; }
  // The stage running now (Idle between frames).
  FrameStage stage() const { return stage_; }

  // --- application notices ------------------------------------------------------------
  void send_pause(bool paused);        // also commits the store when pausing
  void send_focus(bool focused);
  void send_quit();                    // commits the store and checkpoints it into its file
  void send_low_memory();
  // The game asks the application to end (a quit button). The front end or the script
  // runner sees it after the frame, sends the quit notice and stops.
  void request_quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

  // --- services ------------------------------------------------------------------------
  SaveStore& store() { return *store_; }
  Log& log() { return *log_; }
  Random& random() { return *random_; }
  Clock& clock() { return *clock_; }
  Analytics& analytics() { return *analytics_; }
  Adverts& adverts() { return *adverts_; }
  AudioBackend& audio() { return *audio_; }
  // Quality level and render scale: the game sets them, the front end draws by them.
  GraphicsSettings& graphics() { return graphics_; }
  const GraphicsSettings& graphics() const { return graphics_; }
  void set_audio(std::unique_ptr<AudioBackend> backend);

  // --- subsystems ------------------------------------------------------------------------
  // The subsystem of type T, created on first use (T takes World& in its constructor).
  template <class T> T& system();
  template <class T> T* find_system() const;

  // Sequences of every component (components start theirs through Component).
  SequenceScheduler& sequences() { return sequences_; }
  SequenceClock sequence_clock() const;

  // Whether any live component's type handles trigger stay (physics skips them if not).
  bool hears_trigger_stay() const { return stay_listeners_ != 0; }
  // How many components the walk of `phase` (kFixedPhase, kUpdatePhase or kLatePhase)
  // visits now: the ones with work in it, not resting.
  std::size_t listed(FramePhase phase) const;
  // Counts objects' layer changes: a cached query filtered by layers is stale once it moves.
  std::uint64_t layer_changes() const { return layer_changes_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Lifecycle;

  struct Slot {
    std::unique_ptr<GameObject> object;
    std::uint32_t generation = 1;
  };
  // Components in creation order that a stage walks. An insertion or removal before
  // the walk's cursor moves the cursor with it, so a walk neither repeats nor skips.
  struct WalkList {
    std::vector<Component*> items;
    std::size_t next = 0;   // the index the walk visits next
  };

  void note_type(const TypeInfo& info);
  void apply_inputs();
  void apply_widget_input(const InputEvent& event);
  void begin_frame(double unscaled_delta);
  void start_pending();
  void run_fixed_steps();
  void run_updates();
  void run_late_updates();
  void flush_destroyed();
  void apply_scene_load();
  void end_frame_scene_load();
  void destroy_now(GameObject& object);
  void release_slot(GameObject& object);
  void add_live(Component& component);
  // Puts the component in or takes it out of the start and phase lists by its state
  // now; called wherever that state changes (lifecycle.cpp, destroy).
  void relist(Component& component);
  static std::size_t list_position(const WalkList& list, const Component& component);
  static void list_insert(WalkList& list, Component& component);
  static void list_remove(WalkList& list, Component& component);
  template <class F> void walk(WalkList& list, F&& call);
  template <class F> void for_each_object(F&& visit) const;
  // The live components that `is` says are of the type `type` names, in creation order;
  // found by one walk and kept until the live list changes (the window asks for the
  // same few types every drawn frame).
  const std::vector<Component*>& components_of(const void* type, bool (*is)(const Component*)) const;

  WorldConfig config_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_slots_;
  std::vector<ObjectId> roots_;
  std::size_t live_objects_ = 0;
  std::vector<Component*> components_;     // creation order
  std::uint64_t components_version_ = 1;   // steps whenever components_ changes
  struct TypedComponents {
    const void* type;
    std::uint64_t version;
    std::vector<Component*> items;
  };
  mutable std::vector<TypedComponents> typed_components_;   // components_of's answers
  WalkList start_list_;                    // awake, active and enabled, not yet started
  std::array<WalkList, 3> phase_lists_;    // started, active and enabled, by FramePhase bit
  std::size_t stay_listeners_ = 0;         // undestroyed components whose type has on_trigger_stay
  std::uint64_t next_component_order_ = 1;
  std::uint64_t layer_changes_ = 0;
  std::vector<ObjectId> destroy_queue_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;   // destroyed, freed after the live list drops them
  std::vector<std::pair<ObjectId, Component*>> removed_components_;   // freed at the frame's end
  std::map<std::string, const TypeInfo*, std::less<>> types_;

  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::map<std::string, TemplateBuilder, std::less<>> templates_;
  std::string active_scene_;
  std::optional<std::string> pending_scene_;
  std::vector<std::function<void()>> on_unloaded_;   // for the pending load
  bool loads_wait_ = false;    // loads wait for the next frame (a loading screen)
  bool load_waits_ = false;    // the pending load waits between frames

  Time time_;
  double fixed_accumulator_ = 0.0;
  std::optional<double> next_frame_time_;
  Input input_;
  InputQueue input_queue_;
  std::function<void(const InputEvent&)> input_observer_;
  FrameStage stage_ = FrameStage::Idle;

  std::unique_ptr<Log> log_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<SaveStore> store_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<Analytics> analytics_;
  std::unique_ptr<Adverts> adverts_;
  std::unique_ptr<AudioBackend> audio_;
  SequenceScheduler sequences_;
  GraphicsSettings graphics_;
  bool quit_requested_ = false;

  // Each kept with its type's record (system_type<T>), so a lookup compares addresses.
  std::vector<std::pair<const void*, std::unique_ptr<Subsystem>>> systems_;
};

// One record per subsystem type, told apart by its address (a type_index comparison
// of two different types compares their names as strings).
template <class T>
inline constexpr char kSystemType = 0;
template <class T>
const void* system_type() {
  return &kSystemType<T>;
}

// --- template members ---------------------------------------------------------------

template <class T>
T* World::find_component() const {
  constexpr auto is = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
  for (Component* c : components_of(system_type<T>(), is)) {
    if (c->destroyed_ || !c->object().active_in_hierarchy()) continue;
    return dynamic_cast<T*>(c);
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::find_components() const {
  constexpr auto is = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
  std::vector<T*> found;
  for (Component* c : components_of(system_type<T>(), is)) {
    if (c->destroyed_ || !c->object().active_in_hierarchy()) continue;
    found.push_back(dynamic_cast<T*>(c));
  }
  return found;
}

template <class T>
T* World::component(ObjectId id) const {
  GameObject* o = find(id);
  return o ? o->get_component<T>() : nullptr;
}

template <class T>
T& World::system() {
  if (T* found = find_system<T>()) return *found;
  auto created = std::make_unique<T>(*this);
  T& ref = *created;
  systems_.emplace_back(system_type<T>(), std::move(created));
  return ref;
}

template <class T>
T* World::find_system() const {
  const void* const wanted = system_type<T>();
  for (const auto& [type, system] : systems_) {
    if (type == wanted) return static_cast<T*>(system.get());
  }
  return nullptr;
}

}  // namespace dealership
