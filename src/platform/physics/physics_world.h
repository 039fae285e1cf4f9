// PhysicsWorld: the engine subsystem that runs rigid-body physics on Bullet.
//
// Sections: stepping · bodies · ray casts · contacts.
//
// Offers: a fixed step driven by the World's fixed update (60 Hz of game time, so
// time scale 0 stops it), gravity, ray casts with layer masks and a max distance,
// contacts delivered through the lifecycle after the step that found them: trigger
// enter once, stay every step, exit once; collision enter/exit with the other
// object, the relative velocity before the impact, contact points (in the world and
// in each side's own frame) and the other body's mass. Bodies and colliders added,
// changed or removed at run time are rebuilt at the start of the next step (or the next ray cast).
// Idle costs little: only objects whose transform changed are pushed to Bullet (the
// world hears of them as their TransformWatcher), a pair neither of whose sides moved
// keeps its contacts without a new test, a body's own triggers never pair with it,
// static pieces of plain shapes are children of one shared static compound (the
// batch), and parked (kinematic) bodies, triggers and static pieces outside the batch
// that nothing moving came near for a while rest: out of Bullet's object lists and
// paired with nothing, but still in its broadphase tree for rays and movers' box
// queries, their touching pairs kept aside as idle; so Bullet's per-object loops grow
// neither with the town nor with its parked cars, and resting and waking allocate nothing.
// A ray asked again while nothing it could meet changed is answered as before.
// Does not offer: joints, soft bodies, queries other than rays, contacts between two
// static or two kinematic bodies, exit events for bodies removed from the world.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/math.h"
#include "platform/scene/world.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;
class btRigidBody;
class btCompoundShape;
class btActionInterface;
class btManifoldPoint;
struct btCollisionObjectWrapper;

namespace dealership {

class RigidBody;
class Collider;

inline constexpr int kAllLayers = ~0;

struct RayHit {
  ObjectId object;        // the collider's object
  ObjectId body;          // the object of the body it belongs to (itself for static ones)
  Vec3 point{};           // world
  Vec3 normal{};          // world, unit
  float distance = 0.0f;  // metres from the origin
};

struct PhysicsSettings {
  Vec3 gravity{0.0f, -9.81f, 0.0f};   // m/s²
  int solver_iterations = 10;
};

class PhysicsWorld : public Subsystem, private TransformWatcher {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  // --- stepping --------------------------------------------------------------------
  void fixed_step(double dt) override;
  void set_gravity(Vec3 gravity);
  Vec3 gravity() const { return settings_.gravity; }
  std::uint64_t steps() const { return steps_; }

  // --- bodies ------------------------------------------------------------------------
  // The collider or body on this object changed; rebuilt before the next step.
  void mark_dirty(ObjectId object);
  // The RigidBody on this object changed a setting; applied before the next step.
  void settings_changed(ObjectId object) { changed_bodies_.push_back(object); }
  // Rebuilds whatever is pending now (ray casts and packages call it).
  void sync();
  std::size_t body_count() const { return entries_.size(); }
  // Bullet's world for packages that add their own actions (the raycast vehicle).
  btDiscreteDynamicsWorld& bullet_world() { return *dynamics_; }
  void add_action(btActionInterface* action);
  void remove_action(btActionInterface* action);

  // --- ray casts ----------------------------------------------------------------------
  // Closest hit along direction within max_distance on the layers in layer_mask
  // (bit n = layer n); triggers are skipped unless hit_triggers, and so is the body of
  // ignore_body (a character probing the ground from inside its own capsule).
  // A ray asked again while nothing it could meet changed (a standing character's
  // ground probe) is answered from the last answers without searching Bullet.
  std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float max_distance = 1e6f,
                                int layer_mask = kAllLayers, bool hit_triggers = false,
                                ObjectId ignore_body = {});
  // Rays searched in Bullet so far (not answered from the last answers).
  std::uint64_t rays_searched() const { return rays_searched_; }

  void on_object_destroyed(GameObject& object) override;
  void on_scene_unloading() override;

 private:
  struct Entry;
  struct Bullet;
  struct Dispatcher;
  struct PairFilter;
  struct StillNear;
  struct PairAround;
  using EntryKey = std::uint64_t;   // object id, low bit: trigger entry

  static EntryKey key_of(ObjectId id, bool trigger);
  ObjectId host_of(const GameObject& object) const;
  void rebuild_pending();
  void rebuild(ObjectId object, bool trigger);
  // The steps of rebuild.
  struct Motion {
    Vec3 velocity{};   // metres per second
    Vec3 spin{};       // radians per second
  };
  std::optional<Motion> remove_keeping_motion(EntryKey key);
  const Collider* gather_shapes(Entry& entry, GameObject& host);
  void create_collision_object(Entry& entry, const GameObject& host, const Collider* surface);
  void start_body(Entry& entry, RigidBody& rb, const std::optional<Motion>& motion);
  void remove_entry(EntryKey key);
  void add_to_world(Entry& entry);
  void remove_from_world(Entry& entry);
  void apply_body_settings(Entry& entry, RigidBody& rb);
  void add_to_batch(Entry& piece);
  void remove_from_batch(Entry& piece);
  void refresh_batch();
  static Entry* piece_of(const btCollisionObject* object, int child);
  static Vec3 local_point(const Entry& e, Vec3 world_point);
  static bool piece_material(btManifoldPoint& point, const btCollisionObjectWrapper* a, int part_a, int child_a,
                             const btCollisionObjectWrapper* b, int part_b, int child_b);
  void push_transforms();
  void rebuild_broadphase_trees();
  void push_one(Entry& e, std::uint64_t step);
  // Resting entries: in and out, and what brings them back before a step.
  void retire(Entry& e);
  void revive(Entry& e, std::uint64_t step);
  void activate_idle_pairs(Entry& e);
  void wake_near_movers(std::uint64_t step);
  void rest_idle_entries();
  void wake_kinematic(Entry& e);
  void pull_transforms();
  void dispatch_contacts();
  void transform_changed(GameObject& object) override;
  // Something a ray could meet was added, removed or moved: earlier answers are stale.
  void shapes_changed() { ++shapes_version_; }
  std::optional<RayHit> search_ray(Vec3 origin, Vec3 dir, float reach, int layer_mask, bool hit_triggers,
                                   ObjectId ignore_body);
  Entry* find_entry(EntryKey key) const;

  World& world_;
  PhysicsSettings settings_;
  std::unique_ptr<Bullet> bullet_;
  btDiscreteDynamicsWorld* dynamics_ = nullptr;
  std::unique_ptr<Entry> batch_;               // the static pieces' shared object
  bool batch_stale_ = false;                   // its AABB waits for refresh_batch
  std::map<EntryKey, std::unique_ptr<Entry>> entries_;     // ordered: deterministic walks
  struct BodySlot {
    EntryKey key;
    RigidBody* rb;
    Entry* entry;
  };
  std::vector<BodySlot> bodies_;               // entries with a RigidBody, by key
  std::vector<Entry*> dynamic_;                // those Bullet simulates, by key
  std::vector<Entry*> live_;                   // parked bodies and triggers not at rest
  std::vector<Entry*> movers_;                 // entries moved by hand this step
  std::vector<Entry*> woken_;                  // still entries found near a mover
  int resting_ = 0;                            // entries at rest (still)
  std::vector<ObjectId> changed_bodies_;       // bodies whose settings changed
  double applied_dt_ = 0.0;                    // the step the bodies' damping was set for
  bool gravity_changed_ = false;               // since the bodies were last configured
  std::vector<ObjectId> moved_objects_;        // watched objects whose pose changed
  std::vector<Entry*> moved_entries_;          // their entries, during a push
  std::vector<Entry*> kinematic_awake_;        // kinematic entries Bullet still steps
  std::unordered_map<ObjectId, EntryKey> collider_host_;  // collider object -> its solid entry
  std::set<std::pair<std::uint32_t, std::uint32_t>> dirty_;   // (index, generation), ordered
  struct PairState {
    std::pair<EntryKey, EntryKey> key;   // lower key first
    ObjectId a, b;                       // the objects of the two keys
    bool trigger = false;
    std::uint64_t seen_step = 0;
    Collision a_view, b_view;        // what each side was told on enter
  };
  std::vector<PairState> pairs_;     // sorted by key: deterministic exits
  // Touching pairs with a side at rest: unchanged until a side comes back.
  std::vector<PairState> idle_pairs_;   // sorted by key
  enum class ContactKind { trigger_enter, trigger_stay, trigger_exit, collision_enter, collision_exit };
  struct ContactEvent {
    ContactKind kind;
    ObjectId a, b;
    Collision a_view, b_view;          // collisions only
  };
  std::vector<ContactEvent> events_;   // reused each step
  struct RayQuery {
    Vec3 origin{}, direction{};
    float max_distance = 0.0f;
    int layer_mask = 0;
    bool hit_triggers = false;
    ObjectId ignore_body;
    bool operator==(const RayQuery&) const = default;
  };
  struct RayAnswer {
    RayQuery query;
    std::optional<RayHit> hit;
    std::uint64_t shapes_version = 0;   // 0: empty
    std::uint64_t layer_changes = 0;
  };
  std::uint64_t shapes_version_ = 1;
  std::array<RayAnswer, 4> ray_answers_{};   // the last rays' answers, oldest replaced
  std::size_t next_ray_answer_ = 0;
  std::uint64_t rays_searched_ = 0;
  std::uint64_t steps_ = 0;
};

}  // namespace dealership
