/*
 * Runs one game world: it keeps objects in reusable slots reached through generation-checked
 * handles, steps their components frame by frame and swaps scenes. A component enters the live
 * list through add_live, and relist then moves it between the start list and the phase lists as
 * its state changes; the stages of tick walk those lists in creation order. Destruction takes two
 * steps: destroy deactivates and queues, and flush_destroyed later runs the destroy notices, drops
 * the pointers and frees the memory. Scene loads are split alike: load_scene records a name, and
 * apply_scene_load does the work. Code running inside a walk can thus ask for either while the
 * loop's pointers stay valid.
 */
#include "platform/scene/world.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <utility>

#include "platform/scene/lifecycle.h"
#include "platform/services/adverts.h"
#include "platform/services/analytics.h"
#include "platform/services/audio.h"
#include "platform/services/clock.h"
#include "platform/services/log.h"
#include "platform/services/random.h"
#include "platform/store/save_store.h"

namespace dealership {

namespace {

// The phase lists, one a FramePhase bit that a stage walks.
constexpr std::size_t kFixedList = 0;
constexpr std::size_t kUpdateList = 1;
constexpr std::size_t kLateList = 2;
// relist and listed turn a list index into its phase bit with 1 << index, so a phase whose bit and
// index disagree would land in the wrong list.
static_assert(kFixedPhase == 1 << kFixedList && kUpdatePhase == 1 << kUpdateList && kLatePhase == 1 << kLateList);

// A start time that parses wins and gives a manual clock. One that fails is logged and then
// treated as if none had been given, so clock_follows_frames still decides between a manual clock
// set to the present and the system clock.
Clock make_clock(const WorldConfig& config, Log& log) {
  if (config.clock_start) {
    std::string why;
    if (auto start = Clock::parse_local(*config.clock_start, &why)) return Clock::manual(*start);
    log.error("clock: '" + *config.clock_start + "' " + why + "; using the system clock");
  }
  if (config.clock_follows_frames) return Clock::manual(std::chrono::system_clock::now());
  return Clock::system();
}

}  // namespace

World::World(WorldConfig config)
    : config_(std::move(config)),
      sequences_([this](const std::string& message) { log_->error(message); }) {
  // The log comes first because make_clock may report through it. The error callback given to
  // sequences_ above reads log_ when it is called, not when it is built, so it can be handed over
  // before the log exists.
  log_ = std::make_unique<Log>(LogLevel::Warning, config_.echo_log);
  clock_ = std::make_unique<Clock>(make_clock(config_, *log_));
  auto store_error = [this](const std::string& message) { log_->error(message); };
  if (config_.save_dir.empty()) {
    store_ = SaveStore::in_memory();
  } else {
    store_ = std::make_unique<SaveStore>(config_.save_dir, store_error);
  }
  random_ = std::make_unique<Random>(config_.seed);
  const auto analytics_file =
      config_.save_dir.empty() ? std::filesystem::path{} : config_.save_dir / "analytics.jsonl";
  // Analytics is handed the World's own clock, so clock_ has to be built before this line.
  analytics_ = std::make_unique<Analytics>(analytics_file, *clock_);
  adverts_ = std::make_unique<Adverts>(static_cast<AdvertMode>(config_.advert_mode));
  audio_ = std::make_unique<NullAudio>();
}

World::~World() {
  // Every object goes the ordinary way, so components clear their singletons.
  pending_scene_.reset();
  on_unloaded_.clear();
  const std::vector<ObjectId> all_roots = roots_;
  for (ObjectId root : all_roots) destroy(root);
  // The systems must still be here for this flush, since destroy_now tells each of them about
  // every object. The commit comes last so that it covers what components write to the store while
  // being destroyed.
  flush_destroyed();
  sequences_.stop_everything();
  systems_.clear();
  if (store_) store_->commit();
}

void World::set_audio(std::unique_ptr<AudioBackend> backend) {
  // A null backend is ignored and the current one stays, because audio() dereferences the pointer
  // without a test.
  if (backend) audio_ = std::move(backend);
}

// --- objects -----------------------------------------------------------------------

GameObject& World::create(std::string name, ObjectId parent) {
  std::uint32_t index;
  // The slot freed last is reused first. Its generation was stepped on release, so the new id
  // differs from the ids its former objects had.
  if (!free_slots_.empty()) {
    index = free_slots_.back();
    free_slots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(Slot{});
  }
  // The reference is taken after the push_back above, which may move the slots.
  Slot& slot = slots_[index];
  const ObjectId id{index, slot.generation};
  slot.object.reset(new GameObject(*this, id, std::move(name)));
  GameObject& object = *slot.object;
  ++live_objects_;
  GameObject* parent_object = parent ? find(parent) : nullptr;
  // With a null or stale parent, or one already marked for destruction, the object becomes a root.
  // It is therefore not swept away with the dying parent's children.
  if (parent_object && !parent_object->destroy_pending_) {
    object.parent_ = parent;
    object.active_in_hierarchy_ = parent_object->active_in_hierarchy_;
    parent_object->children_.push_back(id);
  } else {
    roots_.push_back(id);
  }
  return object;
}

bool World::is_valid(ObjectId id) const { return find(id) != nullptr; }

GameObject* World::find(ObjectId id) const {
  if (id.is_null() || id.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.index];
  // A reused slot is told apart by generation: if {3, 1} was released and slot 3 is filled again
  // as {3, 2}, the old id finds nothing. An object marked for destruction is still found until
  // release_slot empties its slot.
  if (slot.generation != id.generation || !slot.object) return nullptr;
  return slot.object.get();
}

// For callers that know the object exists; an id that may be stale belongs in find().
GameObject& World::get(ObjectId id) const {
  GameObject* object = find(id);
  assert(object && "World::get: the object was destroyed or never existed; use find() to test");
  return *object;
}

void World::set_active(ObjectId id, bool active) {
  if (GameObject* object = find(id)) object->set_active(active);
}

void World::destroy(ObjectId id) {
  GameObject* object = find(id);
  // The mark set below covers the whole subtree, so a second call, or a call on a child of a
  // doomed object, queues nothing more.
  if (!object || object->destroy_pending_) return;
  // Deactivation notices go out now, so nothing of it updates for the rest of the frame.
  const bool was_active = object->active_in_hierarchy();
  if (was_active) Lifecycle::propagate_activation(*object, false);
  object->for_each_in_tree([this](GameObject& o) {
    o.destroy_pending_ = true;
    // Each component's state is read again with the mark in place, which keeps the start and phase
    // lists in step with it.
    for (auto& c : o.components_) relist(*c);
  });
  destroy_queue_.push_back(id);
}

template <class F>
void World::for_each_object(F&& visit) const {
  // Depth-first from the roots in creation order: the order a scene file reads.
  std::vector<ObjectId> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    const ObjectId id = stack.back();
    stack.pop_back();
    GameObject* o = find(id);
    if (!o) continue;
    if (!visit(*o)) return;
    // Children are pushed in reverse so that the first is popped first. With roots A and B, where
    // A holds a1 and a2, the stack goes from B, A to B, a2, a1, and the visits run A, a1, a2, B.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
}

GameObject* World::find_by_name(std::string_view name) const {
  GameObject* found = nullptr;
  for_each_object([&](GameObject& o) {
    if (o.name == name && o.active_in_hierarchy() && !o.destroy_pending_) found = &o;
    // Returning false ends the walk, so the first match in depth-first order is the result.
    return found == nullptr;
  });
  return found;
}

GameObject* World::find_any_by_name(std::string_view name) const {
  GameObject* found = nullptr;
  for_each_object([&](GameObject& o) {
    if (o.name == name && !o.destroy_pending_) found = &o;
    return found == nullptr;
  });
  return found;
}

// Inactive objects are included here, unlike in find_all_with_tag; those waiting to be destroyed
// are left out.
std::vector<GameObject*> World::find_all_by_name(std::string_view name) const {
  std::vector<GameObject*> found;
  for_each_object([&](GameObject& o) {
    if (o.name == name && !o.destroy_pending_) found.push_back(&o);
    return true;
  });
  return found;
}

GameObject* World::find_with_tag(std::string_view tag) const {
  GameObject* found = nullptr;
  for_each_object([&](GameObject& o) {
    if (o.tag == tag && o.active_in_hierarchy() && !o.destroy_pending_) found = &o;
    return found == nullptr;
  });
  return found;
}

std::vector<GameObject*> World::find_all_with_tag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for_each_object([&](GameObject& o) {
    if (o.tag == tag && o.active_in_hierarchy() && !o.destroy_pending_) found.push_back(&o);
    return true;
  });
  return found;
}

// A leading slash is dropped, so "/a/b/c" looks for a root "a" and then steps through "b" and "c".
// Several roots may share the first name: when the rest of the path fails under one, the next is
// tried. Below the root there is no backing up, as each step follows the one child that find_child
// returns. A single trailing slash changes nothing, because the remainder after it is empty.
GameObject* World::find_path(std::string_view path) const {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (ObjectId root : roots_) {
    GameObject* o = find(root);
    if (!o || o->name != first || o->destroy_pending_) continue;
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    GameObject* at = o;
    while (at && !rest.empty()) {
      const auto next = rest.find('/');
      at = at->find_child(rest.substr(0, next));
      rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
    }
    if (at) return at;
  }
  return nullptr;
}

// The result has no leading slash and starts at the root's name, the form find_path takes. Where
// siblings or roots share a name, the path may lead back to another object.
std::string World::path_of(const GameObject& object) const {
  std::string path = object.name;
  for (GameObject* p = object.parent_object(); p != nullptr; p = p->parent_object()) {
    path = p->name + "/" + path;
  }
  return path;
}

void World::keep_across_loads(ObjectId id) {
  GameObject* object = find(id);
  if (!object) return;
  // apply_scene_load tests the flag on roots alone, so a child has to become a root before the
  // flag can protect it.
  if (object->parent_) object->set_parent({}, true);
  object->keep_across_loads_ = true;
}

// --- components --------------------------------------------------------------------

void World::add_live(Component& component) {
  // Order numbers rise and are not reused, which keeps components_ in creation order and gives the
  // walk lists a unique sort key.
  component.order_ = next_component_order_++;
  components_.push_back(&component);
  // Makes every answer kept by components_of stale, so the next query for a type picks up the new
  // component.
  ++components_version_;
  if (component.phases_ & kTriggerStayPhase) ++stay_listeners_;
  note_type(component.type());
}

// Compares where the component should be listed with where it is recorded as listed and applies
// just the difference, so calling it again with nothing changed does nothing. Before start() it
// can sit in the start list, afterwards in the phase lists, and in neither while inactive or
// disabled.
void World::relist(Component& c) {
  const bool live = c.object_ != nullptr && c.is_active_and_enabled();
  const bool due = live && c.awoken_ && !c.started_;
  if (due != c.start_listed_) {
    c.start_listed_ = due;
    if (due) list_insert(start_list_, c);
    else list_remove(start_list_, c);
  }
  const bool runs = live && c.started_;
  // For example, a component with phase bits 1 and 2 that rests bit 2 gets wanted = 1. If listed_
  // was 3, changed is 2, and it leaves the update list while its place in the fixed list is
  // untouched.
  const std::uint8_t wanted = runs ? static_cast<std::uint8_t>(c.phases_ & kListedPhases & ~c.resting_) : 0;
  const std::uint8_t changed = wanted ^ c.listed_;
  if (changed == 0) return;
  c.listed_ = wanted;
  for (std::size_t i = 0; i < phase_lists_.size(); ++i) {
    const unsigned bit = 1u << i;
    if ((changed & bit) == 0) continue;
    if (wanted & bit) list_insert(phase_lists_[i], c);
    else list_remove(phase_lists_[i], c);
  }
}

// Expects a single phase bit that has a list; any other value, such as a combination of phases,
// gives 0.
std::size_t World::listed(FramePhase phase) const {
  for (std::size_t i = 0; i < phase_lists_.size(); ++i) {
    if (phase == (1u << i)) return phase_lists_[i].items.size();
  }
  return 0;
}

// Lists are sorted by order_, so the result is both the place to insert a new component and the
// index of one already listed. A list out of order would break both uses.
std::size_t World::list_position(const WalkList& list, const Component& c) {
  const auto& items = list.items;
  // Most arrive newest last (a scene load): no search then.
  if (items.empty() || items.back()->order_ < c.order_) return items.size();
  auto at = std::lower_bound(items.begin(), items.end(), c.order_,
                             [](const Component* x, std::uint64_t order) { return x->order_ < order; });
  return static_cast<std::size_t>(at - items.begin());
}

void World::list_insert(WalkList& list, Component& c) {
  const std::size_t index = list_position(list, c);
  list.items.insert(list.items.begin() + static_cast<std::ptrdiff_t>(index), &c);
  // Say the orders are 2, 5, 9 with next = 2, so 5 is running. Inserting 3 at index 1 moves next
  // to 3, which still points at 9. Inserting 7 at index 2 leaves next alone, and this walk goes on
  // to visit 7.
  if (index < list.next) ++list.next;
}

void World::list_remove(WalkList& list, Component& c) {
  const std::size_t index = list_position(list, c);
  assert(index < list.items.size() && list.items[index] == &c && "World::list_remove: not listed");
  // The assert is gone in builds with NDEBUG; this test then keeps erase from taking out a
  // different component.
  if (index >= list.items.size() || list.items[index] != &c) return;
  list.items.erase(list.items.begin() + static_cast<std::ptrdiff_t>(index));
  // With orders 2, 5, 9 and next = 2, a running 5 that removes itself from index 1 sets next back
  // to 1, where 9 now sits.
  if (index < list.next) --list.next;
}

// Once per type: a component of a known type costs one lookup and no allocation.
void World::note_type(const TypeInfo& info) { types_.try_emplace(info.name, &info); }

// Knows the types noted so far, by register_type or by a component going live. Entries stay after
// the last component of the type is gone.
const TypeInfo* World::find_type(std::string_view type_name) const {
  auto it = types_.find(type_name);
  return it == types_.end() ? nullptr : it->second;
}

// Keeps one answer per type and refills it when components_version_ has moved. The list may hold
// destroyed or inactive components, which callers filter out. Use the returned reference before
// calling again: a query for a new type can grow typed_components_ and move the entries.
const std::vector<Component*>& World::components_of(const void* type, bool (*is)(const Component*)) const {
  auto it = std::ranges::find(typed_components_, type, &TypedComponents::type);
  if (it == typed_components_.end()) {
    // Version 0 marks the entry as unfilled, since components_version_ starts at 1; the test below
    // therefore fills it at once.
    it = typed_components_.insert(typed_components_.end(), TypedComponents{type, 0, {}});
  }
  if (it->version != components_version_) {
    it->items.clear();
    for (Component* c : components_) {
      if (is(c)) it->items.push_back(c);
    }
    it->version = components_version_;
  }
  return it->items;
}

Component* World::find_component(std::string_view type_name) const {
  for (Component* c : components_) {
    if (!c->destroyed_ && c->type_name() == type_name && c->object().active_in_hierarchy()) return c;
  }
  // A scene's controller may sit on an inactive object; the protocol still reaches it.
  for (Component* c : components_) {
    if (!c->destroyed_ && c->type_name() == type_name) return c;
  }
  return nullptr;
}

// --- scenes and templates -------------------------------------------------------------

void World::register_scene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

bool World::has_scene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

// Records the request without touching any object. A later request before the load runs replaces
// the name, while the callbacks of all the requests add up and run in order. An unknown name
// leaves an earlier request standing.
bool World::load_scene(std::string_view name, std::function<void()> once_unloaded) {
  if (!has_scene(name)) {
    log_->error("scene \"" + std::string(name) + "\" does not exist");
    return false;
  }
  pending_scene_ = std::string(name);
  if (once_unloaded) on_unloaded_.push_back(std::move(once_unloaded));
  return true;
}

bool World::load_scene_next_frame(std::string_view name) {
  if (!load_scene(name)) return false;
  load_waits_ = true;
  return true;
}

void World::finish_scene_load() {
  if (!load_waits_) return;
  apply_scene_load();   // clears load_waits_
  flush_destroyed();   // anything the new scene's start-up destroyed
}

// Objects of the old scene that are not kept are freed before this returns, so pointers to them
// must not be used afterwards.
bool World::load_scene_now(std::string_view name) {
  if (!load_scene(name)) return false;
  apply_scene_load();
  return true;
}

void World::apply_scene_load() {
  if (!pending_scene_) return;
  // Cleared before the name is taken, because scene_waiting() dereferences pending_scene_ whenever
  // this flag is set.
  load_waits_ = false;
  const std::string name = std::move(*pending_scene_);
  // Emptied before any callback or builder runs, so a load_scene call made by one of them stands
  // as a new request and is not wiped here.
  pending_scene_.reset();
  for (auto& [type, system] : systems_) system->on_scene_unloading();
  const std::vector<ObjectId> old_roots = roots_;
  for (ObjectId root : old_roots) {
    GameObject* o = find(root);
    if (o && !o->keep_across_loads_) destroy(root);
  }
  flush_destroyed();
  // The list is swapped out first, so a callback that requests another load adds to a fresh list
  // and not to the one being iterated.
  for (auto& unloaded : std::exchange(on_unloaded_, {})) unloaded();
  active_scene_ = name;
  auto it = scenes_.find(name);
  if (it != scenes_.end()) it->second(*this);
  store_->flush();  // a scene load commits everything pending at its frame end
}

void World::register_template(std::string name, TemplateBuilder builder) {
  templates_[std::move(name)] = std::move(builder);
}

bool World::has_template(std::string_view name) const { return templates_.find(name) != templates_.end(); }

ObjectId World::instantiate(std::string_view name, ObjectId parent, std::optional<Vec3> position,
                            std::optional<Quat> rotation) {
  auto it = templates_.find(name);
  if (it == templates_.end()) {
    log_->error("template \"" + std::string(name) + "\" does not exist");
    return {};
  }
  const ObjectId id = it->second(*this, parent);
  if (GameObject* o = find(id)) {
    // Applied after the builder has finished, so a given pose replaces the one the builder set;
    // without one, the builder's pose stays.
    if (position) o->set_position(*position);
    if (rotation) o->set_rotation(*rotation);
  }
  return id;
}

// --- time and input -----------------------------------------------------------------

SequenceClock World::sequence_clock() const {
  return SequenceClock{time_.time, time_.unscaled_time, time_.frame_count};
}

// --- the frame ------------------------------------------------------------------------

void World::tick(double unscaled_delta) {
  assert(stage_ == FrameStage::Idle && "World::tick: a frame is already running; queue the work for the next one");
  finish_scene_load();                                               // a load that waited for the loading screen
  stage_ = FrameStage::Input;      apply_inputs();                   // what the player did, before the clocks move
  stage_ = FrameStage::Clocks;     begin_frame(unscaled_delta);      // clocks move; the frame counter steps
  stage_ = FrameStage::Start;      start_pending();                  // start() before a component's first update
  stage_ = FrameStage::FixedSteps; run_fixed_steps();                // fixed updates, physics, contacts
  stage_ = FrameStage::Update;
  for (auto& [type, s] : systems_) s->before_update();
  run_updates();                                                     // update()
  sequences_.resume_due(sequence_clock());                           // timed sequences whose wait is over
  stage_ = FrameStage::LateUpdate; run_late_updates();               // late_update()
  for (auto& [type, s] : systems_) s->after_late_update();
  sequences_.resume_end_of_frame(sequence_clock());
  stage_ = FrameStage::FrameEnd;   flush_destroyed();                // objects destroyed during the frame
  end_frame_scene_load();                                            // a load requested this frame, or it waits
  flush_destroyed();                                                 // anything the new scene's start-up destroyed
  store_->end_frame();                                               // flushed writes now, the rest every 50 ms
  stage_ = FrameStage::Idle;
}

void World::end_frame_scene_load() {
  if (!pending_scene_) return;
  if (!loads_wait_) {
    apply_scene_load();
    return;
  }
  // The old scene's last writes still commit with this frame, as when the load runs now.
  load_waits_ = true;
  // The scene name and its callbacks stay pending until finish_scene_load takes them up.
  store_->flush();
}

void World::begin_frame(double unscaled_delta) {
  // The override replaces the caller's delta for one frame and is then cleared.
  if (next_frame_time_) {
    unscaled_delta = *next_frame_time_;
    next_frame_time_.reset();
  }
  if (unscaled_delta < 0.0) unscaled_delta = 0.0;
  ++time_.frame_count;
  time_.unscaled_delta = unscaled_delta;
  time_.unscaled_time += unscaled_delta;
  const double scale = time_.time_scale < 0.0 ? 0.0 : time_.time_scale;
  // The cap comes before the scale, and unscaled_time above gets the full delta. With a maximum of
  // 0.25 and a scale of 4, a stall of 2 seconds adds 2 to unscaled_time and 1.0 to time.
  time_.delta = std::min(unscaled_delta, time_.maximum_delta) * scale;
  time_.time += time_.delta;
  // A clock set by clock_start alone is not moved here. Clock and adverts both take the unscaled
  // delta, so they run on when time_scale is 0.
  if (config_.clock_follows_frames && clock_->is_manual()) clock_->advance(unscaled_delta);
  adverts_->tick(unscaled_delta);
}

template <class F>
void World::walk(WalkList& list, F&& call) {
  // Components created during the walk wait for the next frame; the newest come last.
  const std::uint64_t created_before = next_component_order_;
  // The cursor lives in the list and steps past a component before calling it, so the call may
  // list or unlink components, itself included, while list_insert and list_remove correct the
  // cursor. The same list must not be walked again from inside a call, as both walks would share
  // that cursor.
  for (list.next = 0; list.next < list.items.size();) {
    Component& c = *list.items[list.next++];
    // If the next order number was 10 when the walk began, a component numbered 10 or higher ends
    // it; the list is sorted, so nothing older can follow.
    if (c.order_ >= created_before) break;
    assert(c.is_active_and_enabled() && "World::walk: a listed component is not active");
    call(c);
  }
}

void World::start_pending() {
  // Only components due to start are listed (ones on hidden objects wait off the list);
  // starting one takes it off.
  walk(start_list_, [](Component& c) { Lifecycle::start_if_due(c); });
}

void World::run_fixed_steps() {
  fixed_accumulator_ += time_.delta;
  // The step must be above zero, as it divides below. With a maximum_delta of 0.25 and a step of
  // 0.1, the limit is 2 + 1 = 3 steps a frame.
  const double step = time_.fixed_delta;
  // Keep the accumulator from piling up after a long stall.
  const int max_steps = static_cast<int>(time_.maximum_delta / step) + 1;
  int steps = 0;
  // The small tolerance lets a step run when rounding has left the accumulator a hair short of it.
  while (fixed_accumulator_ + 1e-9 >= step && steps < max_steps) {
    fixed_accumulator_ -= step;
    ++steps;
    time_.in_fixed_step = true;
    walk(phase_lists_[kFixedList], [](Component& c) { Lifecycle::fixed_update(c); });
    for (auto& [type, s] : systems_) s->fixed_step(step);
    time_.in_fixed_step = false;
  }
  // At the limit, at most one step is carried over and the rest of the time is dropped. With a
  // step of 0.1, a limit of 3 and 1.0 accumulated, 0.7 remains and is cut to 0.1.
  if (steps == max_steps) fixed_accumulator_ = std::min(fixed_accumulator_, step);
}

void World::run_updates() {
  walk(phase_lists_[kUpdateList], [](Component& c) { Lifecycle::update(c); });
}

void World::run_late_updates() {
  walk(phase_lists_[kLateList], [](Component& c) { Lifecycle::late_update(c); });
}

void World::flush_destroyed() {
  // Most frames destroy nothing: leave the live lists alone then.
  if (destroy_queue_.empty() && removed_components_.empty() && graveyard_.empty()) return;
  // Destroy notices may destroy further objects, so batches are taken until the queue stays empty.
  // Moving the batch out lets destroy() append to the queue while this one is processed.
  while (!destroy_queue_.empty()) {
    const std::vector<ObjectId> batch = std::move(destroy_queue_);
    destroy_queue_.clear();
    for (ObjectId id : batch) {
      // An id finds nothing here if its object already went along with a parent.
      if (GameObject* o = find(id)) destroy_now(*o);
    }
  }
  // Removed components leave the live list first, then their object frees them.
  for (auto [owner, removed] : std::exchange(removed_components_, {})) {
    std::erase(components_, removed);
    if (GameObject* o = find(owner)) {
      std::erase_if(o->components_, [removed](const auto& c) { return c.get() == removed; });
    }
  }
  // This reads object_ through each pointer, so the graveyard must still hold the components; it
  // is emptied last for that reason.
  std::erase_if(components_, [](Component* c) { return c->object_ == nullptr; });
  ++components_version_;
  graveyard_.clear();
}

void World::destroy_now(GameObject& object) {
  // on_destroy runs parent first, then children; memory goes once the subtree is done.
  object.destroy_pending_ = true;
  for (auto& c : object.components_) Lifecycle::destroy(*c);
  for (auto& [type, s] : systems_) s->on_object_destroyed(object);
  // Copied because releasing a child erases it from this object's children_ during the loop.
  const std::vector<ObjectId> kids = object.children_;
  for (ObjectId kid : kids) {
    if (GameObject* child = find(kid)) destroy_now(*child);
  }
  release_slot(object);
}

void World::release_slot(GameObject& object) {
  // Children are released before their parent, so the parent is still found here and its list can
  // be corrected.
  if (GameObject* p = object.parent_object()) std::erase(p->children_, object.id_);
  else std::erase(roots_, object.id_);
  const ObjectId id = object.id_;
  // The memory waits in the graveyard until the live list no longer points at it.
  for (auto& c : object.components_) c->object_ = nullptr;
  Slot& slot = slots_[id.index];
  // The slot gives up ownership, but the object itself stays in memory until flush_destroyed
  // clears the graveyard.
  graveyard_.push_back(std::move(slot.object));
  ++slot.generation;
  // Generations start at 1, and 0 is skipped when the counter wraps, so no id handed out carries
  // generation 0.
  if (slot.generation == 0) slot.generation = 1;
  free_slots_.push_back(id.index);
  --live_objects_;
}

// --- application notices ----------------------------------------------------------------

void World::send_pause(bool paused) {
  // Walks a copy, because a handler may add components and so grow components_; the added ones
  // miss this notice.
  for (Component* c : std::vector<Component*>(components_)) {
    if (c->object_ && c->is_active_and_enabled()) c->on_application_pause(paused);
  }
  // Comes after the notices, so what the handlers wrote to the store is committed too.
  if (paused) store_->commit();
}

void World::send_focus(bool focused) {
  for (Component* c : std::vector<Component*>(components_)) {
    if (c->object_ && c->is_active_and_enabled()) c->on_application_focus(focused);
  }
}

void World::send_quit() {
  for (Component* c : std::vector<Component*>(components_)) {
    if (c->object_ && c->is_active_and_enabled()) c->on_application_quit();
  }
  store_->commit();
  // The save file alone is then the whole save: a folder copied now is complete.
  store_->checkpoint();
}

void World::send_low_memory() {
  for (Component* c : std::vector<Component*>(components_)) {
    if (c->object_ && c->is_active_and_enabled()) c->on_low_memory();
  }
}

}  // namespace dealership
