#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletDynamics/Dynamics/btActionInterface.h>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/lifecycle.h"

namespace dealership {
namespace {

// Collision groups: which kinds of body meet which (Bullet tests both directions).
constexpr int kGroupDynamic = 1;
constexpr int kGroupKinematic = 2;
constexpr int kGroupStatic = 4;
constexpr int kGroupTrigger = 8;
constexpr int kGroupNone = 16;
constexpr int kMaskDynamic = kGroupDynamic | kGroupKinematic | kGroupStatic | kGroupTrigger;
constexpr int kMaskKinematic = kGroupDynamic | kGroupTrigger;
constexpr int kMaskStatic = kGroupDynamic;
constexpr int kMaskTrigger = kGroupDynamic | kGroupKinematic;

constexpr float kDefaultFriction = 0.6f;   // a compound without colliders of its own
constexpr float kContactSlop = 0.002f;      // metres: closer than this counts as touching
constexpr float kTeleportDistance = 2.0f;   // metres in one step: a kinematic jump, not a push
// A parked body or trigger comes to rest once it stood this many steps with
// nothing moving near it; a mover brings back what lies within this reach of its box.
constexpr std::uint64_t kStillAfterSteps = 30;
constexpr float kNearMargin = 1.0f;         // metres
// Bullet's trees grow one insert at a time; rebuilt after this many inserts they keep
// rays and box queries logarithmic however the town was filled.
constexpr int kTreeRebuildInserts = 64;
// Below this many leaves Bullet builds a subtree bottom up, at the cube of its size: its
// own default (128) made the town's first ray cost about a third of a cold start.
constexpr int kBottomUpLeaves = 8;

// Bullet's damping keeps (1 - d)^dt of the velocity per step; drag keeps 1 / (1 + drag dt).
float damping_from_drag(float drag, double dt) {
  if (drag <= 0.0f) return 0.0f;
  const double kept = 1.0 / (1.0 + drag * dt);
  return static_cast<float>(std::clamp(1.0 - std::pow(kept, 1.0 / dt), 0.0, 1.0));
}

btVector3 axis_factor(int constraints, int fx, int fy, int fz) {
  return {(constraints & fx) ? 0.0f : 1.0f, (constraints & fy) ? 0.0f : 1.0f, (constraints & fz) ? 0.0f : 1.0f};
}

// Bullet's default pools (4096 contact manifolds and 4096 pair algorithms) take 2 ms and
// 4 MB at start-up to thread their free lists; the town keeps a few dozen pairs, and
// past the pool Bullet allocates the rest one at a time.
btDefaultCollisionConstructionInfo collision_pools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

}  // namespace

// What a body was last configured with beyond its kind and mass.
struct AppliedSettings {
  float drag = -1.0f, angular_drag = -1.0f;
  double dt = 0.0;
  bool use_gravity = false;
  Vec3 gravity{};
  int constraints = -1;
  bool continuous = false;
  bool operator==(const AppliedSettings&) const = default;
};

struct PhysicsWorld::Entry {
  EntryKey key = 0;
  ObjectId object;                   // the host (solid) or the trigger's own object
  ObjectId owner;                    // the body it belongs to: its pairs with itself are dropped
  bool trigger = false;
  bool queued = false;               // in moved_entries_ during a push
  bool awake = false;                // a dynamic body active at the last pull
  bool in_awake_list = false;        // a kinematic body in kinematic_awake_
  bool in_live_list = false;         // in live_: may come to rest
  bool still = false;                // at rest: out of Bullet's object lists, paired with nothing
  bool moved_listed = false;         // in movers_ this step
  std::uint64_t moved_step = 0;      // the last step it was moved or (re)added in
  // The last step a moving body was near (set by the dispatcher, which sees it const).
  mutable std::uint64_t needed_step = 0;
  int idle_pairs = 0;                // its pairs in idle_pairs_
  int group = 0, mask = 0;           // its collision filter in either world
  AppliedSettings settings;
  RigidBody* rb = nullptr;           // solid entries with a body
  std::unique_ptr<btCompoundShape> compound;
  std::vector<std::shared_ptr<void>> meshes;       // outlive the shapes that point into them
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<ObjectId> part_objects;     // per compound child: the collider's object
  std::unique_ptr<btCollisionObject> bt;  // a btRigidBody when rb is set
  bool in_world = false;
  Vec3 last_position{};
  Quat last_rotation = kQuatIdentity;
  Vec3 pre_step_velocity{};
  // What the Bullet body was last configured with.
  bool applied_kinematic = false;
  bool applied_detect = true;
  float applied_mass = 0.0f;
  // Static pieces of convex shapes are children of the batch, not objects of their own.
  bool batchable = false;            // a piece that goes into the batch
  bool is_batch = false;             // the batch itself
  std::vector<int> slots;            // a piece in the batch: its children's indices there
  std::vector<Entry*> members;       // the batch: the piece each child belongs to
  float friction = kDefaultFriction, restitution = 0.0f;   // a piece's own surface

  btRigidBody* body() const { return rb ? static_cast<btRigidBody*>(bt.get()) : nullptr; }
  bool dynamic() const { return rb && !bt->isStaticOrKinematicObject(); }
  float mass() const { return rb ? rb->mass : 0.0f; }
  // Awake dynamic bodies move on their own; anything else only when moved by hand.
  bool moving(std::uint64_t step) const { return moved_step == step || (dynamic() && bt->isActive()); }
  // Parked bodies, triggers and static pieces of their own (meshes, boxes too large for
  // the batch) move only by hand, so they may come to rest: a moving body
  // brings back what lies near its box before the step, in time for its contacts and
  // wheel rays. Dynamic bodies and the batch never do.
  bool can_rest() const { return !is_batch && (rb ? applied_kinematic : !batchable); }
};

// Drops pairs within one body (a car and its own reach trigger) on top of the group test.
struct PhysicsWorld::PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
    if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
    const auto* a = static_cast<const Entry*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
    const auto* b = static_cast<const Entry*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
    return !a || !b || (a->owner != b->owner && !a->still && !b->still);
  }
};

// Skips the narrow phase of pairs neither side of which moved this step: they keep
// their manifold, so their contacts (and a trigger's stay) carry on unchanged. A side
// that moved is tested even against sleeping ones (a trigger moved by hand).
struct PhysicsWorld::Dispatcher : btCollisionDispatcher {
  using btCollisionDispatcher::btCollisionDispatcher;
  std::uint64_t step = 0;   // the step being run

  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    const auto* ea = static_cast<const Entry*>(a->getUserPointer());
    const auto* eb = static_cast<const Entry*>(b->getUserPointer());
    if (!ea || !eb) return btCollisionDispatcher::needsCollision(a, b);
    const bool a_moving = ea->moving(step), b_moving = eb->moving(step);
    if (!a_moving && !b_moving) return false;
    if (a_moving) eb->needed_step = step;
    if (b_moving) ea->needed_step = step;
    return a->checkCollideWith(b) && b->checkCollideWith(a);
  }
};

struct PhysicsWorld::Bullet {
  btDefaultCollisionConfiguration configuration{collision_pools()};
  Dispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter;
  int batch_inserts = 0;   // children added to the batch since its tree was rebuilt
  int proxy_inserts = 0;   // proxies added to the broadphase since its trees were
  std::uint64_t last_proxy_step = 0;   // the step the last of them came in
};

PhysicsWorld::PhysicsWorld(World& world) : world_(world), bullet_(std::make_unique<Bullet>()) {
  dynamics_ = &bullet_->world;
  dynamics_->getPairCache()->setOverlapFilterCallback(&bullet_->filter);
  // Only active bodies get new AABBs from Bullet; static pieces and triggers sleep and
  // are updated when moved.
  dynamics_->setForceUpdateAllAabbs(false);
  dynamics_->setGravity(to_bt(settings_.gravity));
  dynamics_->getSolverInfo().m_numIterations = settings_.solver_iterations;
  // Bullet's hook for per-child surfaces; it reaches the pieces through the batch.
  gContactAddedCallback = &PhysicsWorld::piece_material;
  batch_ = std::make_unique<Entry>();
  batch_->is_batch = true;
  batch_->compound = std::make_unique<btCompoundShape>();
  batch_->bt = std::make_unique<btCollisionObject>();
  batch_->bt->setCollisionShape(batch_->compound.get());
  batch_->bt->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  batch_->bt->setUserPointer(batch_.get());
}

PhysicsWorld::~PhysicsWorld() {
  for (auto& [key, entry] : entries_) {
    if (entry->rb) entry->rb->body_ = nullptr;
    if (GameObject* o = world_.find(entry->object)) o->watch_transform(nullptr);
    remove_from_world(*entry);
  }
  entries_.clear();
  remove_from_world(*batch_);
}

PhysicsWorld::Entry* PhysicsWorld::find_entry(EntryKey key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : it->second.get();
}

void PhysicsWorld::transform_changed(GameObject& object) { moved_objects_.push_back(object.id()); }

PhysicsWorld::EntryKey PhysicsWorld::key_of(ObjectId id, bool trigger) {
  return (static_cast<EntryKey>(id.index) << 33) | (static_cast<EntryKey>(id.generation) << 1) | (trigger ? 1 : 0);
}

// --- stepping -------------------------------------------------------------------------

void PhysicsWorld::set_gravity(Vec3 gravity) {
  settings_.gravity = gravity;
  dynamics_->setGravity(to_bt(gravity));
  gravity_changed_ = true;
}

void PhysicsWorld::fixed_step(double dt) {
  rebuild_pending();
  // Bodies whose own settings changed, or all when the world's did.
  const double fixed_delta = world_.time().fixed_delta;
  if (gravity_changed_ || fixed_delta != applied_dt_) {
    for (const BodySlot& b : bodies_) apply_body_settings(*b.entry, *b.rb);
  }
  gravity_changed_ = false;
  applied_dt_ = fixed_delta;
  for (ObjectId id : changed_bodies_) {
    Entry* e = find_entry(key_of(id, false));
    if (e && e->rb) apply_body_settings(*e, *e->rb);
  }
  changed_bodies_.clear();
  push_transforms();
  refresh_batch();
  wake_near_movers(steps_ + 1);
  bullet_->dispatcher.step = steps_ + 1;
  // maxSubSteps 0: one exact step of dt, no interpolation.
  dynamics_->stepSimulation(static_cast<btScalar>(dt), 0, static_cast<btScalar>(dt));
  ++steps_;
  rebuild_broadphase_trees();
  pull_transforms();
  dispatch_contacts();
  rest_idle_entries();
}

// Bullet files a new proxy into its tree of fixed ones two steps after it came, one
// insert at a time, and resting entries stay there: 500 parked cars made a tree 46 deep
// for every ray and box query, 22 once rebuilt after they are all in.
void PhysicsWorld::rebuild_broadphase_trees() {
  if (bullet_->proxy_inserts < kTreeRebuildInserts || steps_ < bullet_->last_proxy_step + 3) return;
  for (btDbvt& tree : bullet_->broadphase.m_sets) tree.optimizeTopDown(kBottomUpLeaves);
  bullet_->proxy_inserts = 0;
  shapes_changed();   // the same shapes, met in another order
}

// Pushes only the objects whose pose changed since the last step, in key order.
void PhysicsWorld::push_transforms() {
  const std::uint64_t step = steps_ + 1;
  for (Entry* e : dynamic_) e->pre_step_velocity = to_glm(e->body()->getLinearVelocity());
  // A kinematic body that stopped has no velocity of its own, and once Bullet has
  // seen it stand still for a step it goes to sleep until it is moved again.
  std::erase_if(kinematic_awake_, [&](Entry* e) {
    e->pre_step_velocity = {};
    btRigidBody* body = e->body();
    if (!body->isKinematicObject()) return e->in_awake_list = false, true;
    if (e->moved_step + 1 >= step) return false;
    body->setActivationState(ISLAND_SLEEPING);
    e->in_awake_list = false;
    return true;
  });
  for (ObjectId id : moved_objects_) {
    for (bool trigger : {false, true}) {
      Entry* e = find_entry(key_of(id, trigger));
      if (e && !e->queued) {
        e->queued = true;
        moved_entries_.push_back(e);
      }
    }
  }
  moved_objects_.clear();
  std::sort(moved_entries_.begin(), moved_entries_.end(), [](const Entry* a, const Entry* b) { return a->key < b->key; });
  for (Entry* e : moved_entries_) {
    e->queued = false;
    push_one(*e, step);
  }
  moved_entries_.clear();
}

void PhysicsWorld::push_one(Entry& e, std::uint64_t step) {
  GameObject* o = world_.find(e.object);
  if (!o || !e.in_world) return;
  const Vec3 p = o->position();
  const Quat r = o->rotation();
  if (p == e.last_position && r == e.last_rotation) return;
  shapes_changed();
  if (e.still) revive(e, step);
  e.moved_step = step;
  if (!e.moved_listed) movers_.push_back(&e);
  e.moved_listed = true;
  btRigidBody* body = e.body();
  if (body && !body->isStaticOrKinematicObject()) {
    // Moved by hand since the last step: a teleport.
    body->setWorldTransform(to_bt(p, r));
    body->setInterpolationWorldTransform(body->getWorldTransform());
    body->activate(true);
  } else if (body) {
    // Kinematic: follows the object; Bullet derives its velocity from the move.
    const bool jump = glm::length(p - e.last_position) > kTeleportDistance;
    body->setWorldTransform(to_bt(p, r));
    if (jump) body->setInterpolationWorldTransform(body->getWorldTransform());
    e.pre_step_velocity = jump ? Vec3{} : (p - e.last_position) / static_cast<float>(world_.time().fixed_delta);
    wake_kinematic(e);
  } else if (e.batchable) {
    const btTransform pose = to_bt(p, r);
    for (std::size_t i = 0; i < e.slots.size(); ++i) {
      batch_->compound->updateChildTransform(e.slots[i], pose * e.compound->getChildTransform(static_cast<int>(i)), false);
    }
    batch_stale_ = true;
  } else {
    e.bt->setWorldTransform(to_bt(p, r));
    dynamics_->updateSingleAabb(e.bt.get());
  }
  e.last_position = p;
  e.last_rotation = r;
}

void PhysicsWorld::wake_kinematic(Entry& e) {
  e.body()->forceActivationState(ACTIVE_TAG);
  if (!e.in_awake_list) kinematic_awake_.push_back(&e);
  e.in_awake_list = true;
}

// --- resting entries ----------------------------------------------------------------------
// A resting entry keeps its broadphase proxy where it stands, so rays and movers' box
// queries still meet it, but it leaves Bullet's object lists (its per-object loops) and
// pairs with nothing. Coming to rest and back moves no tree node: nothing is allocated.

// The resting entries whose boxes meet a mover's, as its collision filter allows.
struct PhysicsWorld::StillNear : btBroadphaseAabbCallback {
  int group = 0, mask = 0;
  std::vector<Entry*>* found = nullptr;
  bool process(const btBroadphaseProxy* proxy) override {
    if ((proxy->m_collisionFilterGroup & mask) && (group & proxy->m_collisionFilterMask)) {
      auto* e = static_cast<Entry*>(static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
      if (e && e->still) found->push_back(e);
    }
    return true;
  }
};

// Pairs a woken entry with every proxy its box meets, as adding its proxy would.
struct PhysicsWorld::PairAround : btBroadphaseAabbCallback {
  btBroadphaseProxy* self = nullptr;
  btOverlappingPairCache* pairs = nullptr;
  bool process(const btBroadphaseProxy* proxy) override {
    if (proxy != self) pairs->addOverlappingPair(self, const_cast<btBroadphaseProxy*>(proxy));
    return true;
  }
};

void PhysicsWorld::retire(Entry& e) {
  btBroadphaseProxy* proxy = e.bt->getBroadphaseHandle();
  dynamics_->getPairCache()->removeOverlappingPairsContainingProxy(proxy, dynamics_->getDispatcher());
  // Out of the object list as Bullet's own removal takes it: the last object fills the place.
  btCollisionObjectArray& objects = dynamics_->getCollisionObjectArray();
  const int at = e.bt->getWorldArrayIndex();
  assert(at >= 0 && at < objects.size() && objects[at] == e.bt.get());
  objects.swap(at, objects.size() - 1);
  objects.pop_back();
  if (at < objects.size()) objects[at]->setWorldArrayIndex(at);
  e.bt->setWorldArrayIndex(-1);
  if (btRigidBody* body = e.body()) dynamics_->getNonStaticRigidBodies().remove(body);
  e.still = true;
  ++resting_;
  // Its touching pairs wait unchanged (a trigger's stay goes on) until a side is back.
  for (const PairState& p : pairs_) {
    if (p.key.first != e.key && p.key.second != e.key) continue;
    Entry* other = find_entry(p.key.first == e.key ? p.key.second : p.key.first);
    if (!other) continue;
    ++e.idle_pairs;
    ++other->idle_pairs;
    const auto at = std::lower_bound(idle_pairs_.begin(), idle_pairs_.end(), p.key,
                                     [](const PairState& q, const auto& k) { return q.key < k; });
    idle_pairs_.insert(at, p);
  }
  std::erase_if(pairs_, [&](const PairState& p) { return p.key.first == e.key || p.key.second == e.key; });
}

// Stepped again from this step, tested as if just moved.
void PhysicsWorld::revive(Entry& e, std::uint64_t step) {
  e.still = false;
  --resting_;
  if (btRigidBody* body = e.body()) dynamics_->getNonStaticRigidBodies().push_back(body);
  btCollisionObjectArray& objects = dynamics_->getCollisionObjectArray();
  e.bt->setWorldArrayIndex(objects.size());
  objects.push_back(e.bt.get());
  btBroadphaseProxy* proxy = e.bt->getBroadphaseHandle();
  PairAround around;
  around.self = proxy;
  around.pairs = dynamics_->getPairCache();
  dynamics_->getBroadphase()->aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, around);
  e.moved_step = e.needed_step = step;
  if (!e.in_live_list) live_.push_back(&e);
  e.in_live_list = true;
  activate_idle_pairs(e);
}

// Pairs of e with both sides stepped again are Bullet's to test: stay, or exit.
void PhysicsWorld::activate_idle_pairs(Entry& e) {
  if (e.idle_pairs == 0) return;
  std::erase_if(idle_pairs_, [&](const PairState& p) {
    if (p.key.first != e.key && p.key.second != e.key) return false;
    Entry* other = find_entry(p.key.first == e.key ? p.key.second : p.key.first);
    if (!other || other->still) return false;
    --e.idle_pairs;
    --other->idle_pairs;
    const auto at = std::lower_bound(pairs_.begin(), pairs_.end(), p.key,
                                     [](const PairState& q, const auto& k) { return q.key < k; });
    pairs_.insert(at, p);
    return true;
  });
}

// Before a step: whatever rests near a body that moves this step, or shares an idle
// pair with it, comes back so Bullet sees them meet or part.
void PhysicsWorld::wake_near_movers(std::uint64_t step) {
  for (Entry* d : dynamic_) {
    if (!d->moved_listed && d->bt->isActive()) movers_.push_back(d);
    d->moved_listed = true;
  }
  StillNear near;
  near.found = &woken_;
  const bool any_still = resting_ > 0;
  for (Entry* m : movers_) {
    m->moved_listed = false;
    if (!any_still || !m->in_world || m->still || m->batchable || m->compound->getNumChildShapes() == 0) continue;
    if (m->idle_pairs > 0) {
      for (const PairState& p : idle_pairs_) {
        if (p.key.first == m->key) woken_.push_back(find_entry(p.key.second));
        else if (p.key.second == m->key) woken_.push_back(find_entry(p.key.first));
      }
      activate_idle_pairs(*m);   // those whose other side is stepped already
    }
    btVector3 lo, hi;
    m->bt->getCollisionShape()->getAabb(m->bt->getWorldTransform(), lo, hi);
    if (m->dynamic()) {
      const btVector3 travel = m->body()->getLinearVelocity() * static_cast<btScalar>(world_.time().fixed_delta);
      lo.setMin(lo + travel);
      hi.setMax(hi + travel);
    }
    const btVector3 margin(kNearMargin, kNearMargin, kNearMargin);
    near.group = m->group;
    near.mask = m->mask;
    dynamics_->getBroadphase()->aabbTest(lo - margin, hi + margin, near);
  }
  for (Entry* d : dynamic_) d->moved_listed = false;
  movers_.clear();
  if (woken_.empty()) return;
  std::sort(woken_.begin(), woken_.end(), [](const Entry* a, const Entry* b) { return a->key < b->key; });
  woken_.erase(std::unique(woken_.begin(), woken_.end()), woken_.end());
  for (Entry* e : woken_) {
    if (e && e->still) revive(*e, step);
  }
  woken_.clear();
}

// After a step: parked bodies and triggers that stood still, with nothing moving near,
// for long enough come to rest.
void PhysicsWorld::rest_idle_entries() {
  const std::uint64_t step = steps_;
  std::erase_if(live_, [&](Entry* e) {
    if (e->in_awake_list || e->moved_step + kStillAfterSteps > step || e->needed_step + kStillAfterSteps > step) {
      return false;
    }
    retire(*e);
    e->in_live_list = false;
    return true;
  });
}

void PhysicsWorld::pull_transforms() {
  for (Entry* e : dynamic_) {
    btRigidBody* body = e->body();
    // A sleeping body stays put; the step it fell asleep in still moved it.
    const bool awake = body->isActive();
    if (!awake && !e->awake) continue;
    e->awake = awake;
    GameObject* o = world_.find(e->object);
    if (!o) {
      shapes_changed();
      continue;
    }
    const btTransform& t = body->getWorldTransform();
    o->set_position(to_glm(t.getOrigin()));
    o->set_rotation(glm::normalize(to_glm(t.getRotation())));
    if (o->position() != e->last_position || o->rotation() != e->last_rotation) shapes_changed();
    e->last_position = o->position();
    e->last_rotation = o->rotation();
  }
}

// --- bodies ---------------------------------------------------------------------------

void PhysicsWorld::mark_dirty(ObjectId object) {
  if (object) dirty_.insert({object.index, object.generation});
}

void PhysicsWorld::sync() { rebuild_pending(); }

void PhysicsWorld::add_action(btActionInterface* action) { dynamics_->addAction(action); }
void PhysicsWorld::remove_action(btActionInterface* action) { dynamics_->removeAction(action); }

ObjectId PhysicsWorld::host_of(const GameObject& object) const {
  for (const GameObject* o = &object; o; o = o->parent_object()) {
    if (o->get_component<RigidBody>()) return o->id();
  }
  return object.id();
}

void PhysicsWorld::rebuild_pending() {
  while (!dirty_.empty()) {
    const auto pending = std::move(dirty_);
    dirty_.clear();
    std::set<std::pair<std::uint32_t, std::uint32_t>> hosts;
    for (auto [index, generation] : pending) {
      const ObjectId id{index, generation};
      if (auto it = collider_host_.find(id); it != collider_host_.end()) {
        hosts.insert({static_cast<std::uint32_t>(it->second >> 33),
                      static_cast<std::uint32_t>((it->second >> 1) & 0xffffffffu)});
      }
      if (const GameObject* o = world_.find(id)) {
        const ObjectId host = host_of(*o);
        hosts.insert({host.index, host.generation});
      }
      rebuild(id, true);
    }
    for (auto [index, generation] : hosts) rebuild({index, generation}, false);
  }
}

// Builds the entry of `id` afresh from its colliders: the solid parts of a body and
// its subtree, or the object's own static or trigger shapes.
void PhysicsWorld::rebuild(ObjectId id, bool trigger) {
  const EntryKey key = key_of(id, trigger);
  const std::optional<Motion> motion = remove_keeping_motion(key);
  GameObject* host = world_.find(id);
  if (!host || host->destroy_pending() || !host->active_in_hierarchy()) return;
  RigidBody* rb = trigger ? nullptr : host->get_component<RigidBody>();
  if (rb && !rb->is_active_and_enabled()) return;   // a switched-off body leaves the world
  // Most objects have no shape of the kind asked for (a scene's first build asks every
  // object for triggers): they get no entry and no compound to build and drop.
  if (!rb) {
    const std::vector<Collider*> own = host->get_components<Collider>();
    if (std::none_of(own.begin(), own.end(), [trigger](const Collider* c) { return c->enabled() && c->is_trigger == trigger; }))
      return;
  }

  auto entry = std::make_unique<Entry>();
  entry->key = key;
  entry->object = id;
  entry->owner = trigger ? host_of(*host) : id;
  entry->trigger = trigger;
  entry->rb = rb;
  entry->compound = std::make_unique<btCompoundShape>();
  const Collider* surface = gather_shapes(*entry, *host);
  if (!rb && entry->shapes.empty()) return;
  // Meshes stay objects of their own: a ray on them reports a triangle, not a child.
  entry->batchable = !rb && !trigger && std::all_of(entry->shapes.begin(), entry->shapes.end(),
                                                    [](const auto& shape) { return shape->isConvex(); });
  create_collision_object(*entry, *host, surface);

  Entry& e = *entry;
  entries_[key] = std::move(entry);
  host->watch_transform(this);
  if (rb) {
    const auto at = std::lower_bound(bodies_.begin(), bodies_.end(), key, [](const BodySlot& b, EntryKey k) { return b.key < k; });
    bodies_.insert(at, BodySlot{key, rb, &e});
    start_body(e, *rb, motion);
  } else {
    add_to_world(e);
  }
}

std::optional<PhysicsWorld::Motion> PhysicsWorld::remove_keeping_motion(EntryKey key) {
  std::optional<Motion> motion;
  auto it = entries_.find(key);
  if (it == entries_.end()) return motion;
  if (const btRigidBody* old = it->second->body()) {
    motion = Motion{to_glm(old->getLinearVelocity()), to_glm(old->getAngularVelocity())};
  }
  remove_entry(key);
  return motion;
}

const Collider* PhysicsWorld::gather_shapes(Entry& entry, GameObject& host) {
  const btTransform host_inverse = to_bt(host.position(), host.rotation()).inverse();
  const Collider* surface = nullptr;
  auto add_colliders = [&](GameObject& o) {
    for (Collider* c : o.get_components<Collider>()) {
      if (!c->enabled() || c->is_trigger != entry.trigger) continue;
      std::vector<ColliderPart> parts;
      c->build_shapes(o.lossy_scale(), !entry.rb && !entry.trigger, parts);
      const btTransform object_pose = host_inverse * to_bt(o.position(), o.rotation());
      for (ColliderPart& part : parts) {
        btTransform local = object_pose;
        local.setOrigin(object_pose * to_bt(part.center));
        entry.compound->addChildShape(local, part.shape.get());
        entry.shapes.push_back(std::move(part.shape));
        if (part.mesh) entry.meshes.push_back(std::move(part.mesh));
        entry.part_objects.push_back(o.id());
      }
      if (!surface) surface = c;
      if (!entry.trigger) collider_host_[o.id()] = entry.key;
    }
  };
  // Solid parts of a body come from its whole subtree, down to the next body.
  auto walk = [&](auto& self, GameObject& o) -> void {
    if (!o.active_in_hierarchy()) return;
    if (&o != &host && o.get_component<RigidBody>()) return;
    add_colliders(o);
    for (ObjectId kid : o.children()) {
      if (GameObject* k = world_.find(kid)) self(self, *k);
    }
  };
  if (entry.rb) walk(walk, host);
  else add_colliders(host);
  return surface;
}

void PhysicsWorld::create_collision_object(Entry& entry, const GameObject& host, const Collider* surface) {
  // The first collider's surface stands for the whole compound.
  entry.friction = surface ? surface->friction : kDefaultFriction;
  entry.restitution = surface ? surface->bounciness : 0.0f;
  entry.last_position = host.position();
  entry.last_rotation = host.rotation();
  if (entry.batchable) return;
  const btTransform pose = to_bt(host.position(), host.rotation());
  if (entry.rb) {
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, entry.compound.get());
    info.m_startWorldTransform = pose;
    auto body = std::make_unique<btRigidBody>(info);
    entry.rb->body_ = body.get();
    entry.bt = std::move(body);
    entry.applied_mass = -1.0f;    // forces a full configuration in start_body
  } else {
    entry.bt = std::make_unique<btCollisionObject>();
    entry.bt->setCollisionShape(entry.compound.get());
    entry.bt->setWorldTransform(pose);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (entry.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    entry.bt->setCollisionFlags(flags);
  }
  entry.bt->setFriction(entry.friction);
  entry.bt->setRestitution(entry.restitution);
  entry.bt->setUserPointer(&entry);
}

// Configures a new body and sets it moving: with the motion its old body had, or
// else with the velocities set on the RigidBody before it had one.
void PhysicsWorld::start_body(Entry& e, RigidBody& rb, const std::optional<Motion>& motion) {
  apply_body_settings(e, rb);
  btRigidBody* body = e.body();
  if (!body->isStaticOrKinematicObject()) {
    body->setLinearVelocity(to_bt(motion ? motion->velocity : rb.pending_velocity_));
    body->setAngularVelocity(to_bt(motion ? motion->spin : rb.pending_angular_));
  }
  rb.pending_velocity_ = rb.pending_angular_ = {};
}

void PhysicsWorld::apply_body_settings(Entry& e, RigidBody& rb) {
  rb.settings_queued_ = false;
  btRigidBody* body = e.body();
  const bool kinematic = rb.is_kinematic;
  const float mass = std::max(rb.mass.get(), 1e-4f);
  if (kinematic != e.applied_kinematic || rb.detect_collisions != e.applied_detect || mass != e.applied_mass) {
    const bool was_dynamic = e.in_world && !e.applied_kinematic;
    remove_from_world(e);
    if (kinematic) {
      body->setMassProps(0.0f, btVector3(0, 0, 0));
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body->setLinearVelocity({0, 0, 0});
      body->setAngularVelocity({0, 0, 0});
    } else {
      btVector3 inertia(mass, mass, mass);
      if (e.compound->getNumChildShapes() > 0) e.compound->calculateLocalInertia(mass, inertia);
      body->setMassProps(mass, inertia);
      body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      if (!was_dynamic) body->forceActivationState(ACTIVE_TAG);
      body->activate(true);
    }
    body->updateInertiaTensor();
    e.applied_kinematic = kinematic;
    e.applied_detect = rb.detect_collisions;
    e.applied_mass = mass;
    add_to_world(e);
    if (kinematic) wake_kinematic(e);
    e.settings = {};   // adding the body gave it the world's gravity: apply the rest again
  }
  const double dt = world_.time().fixed_delta;
  const btVector3 g = rb.use_gravity ? to_bt(settings_.gravity) : btVector3(0, 0, 0);
  AppliedSettings wanted = e.settings;
  wanted.drag = rb.drag;
  wanted.angular_drag = rb.angular_drag;
  wanted.dt = dt;
  wanted.use_gravity = rb.use_gravity;
  wanted.gravity = to_glm(g);
  wanted.constraints = rb.constraints;
  wanted.continuous = rb.continuous;
  if (wanted == e.settings) return;
  e.settings = wanted;
  body->setDamping(damping_from_drag(rb.drag, dt), damping_from_drag(rb.angular_drag, dt));
  if (body->getGravity() != g) {
    body->setGravity(g);
    body->activate(true);
  }
  body->setLinearFactor(axis_factor(rb.constraints, RigidBody::kFreezePositionX, RigidBody::kFreezePositionY,
                                    RigidBody::kFreezePositionZ));
  body->setAngularFactor(axis_factor(rb.constraints, RigidBody::kFreezeRotationX, RigidBody::kFreezeRotationY,
                                     RigidBody::kFreezeRotationZ));
  if (rb.continuous && e.compound->getNumChildShapes() > 0) {
    btVector3 lo, hi;
    e.compound->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 extent = (hi - lo) * 0.5f;
    const float smallest = std::min({extent.x(), extent.y(), extent.z()});
    body->setCcdMotionThreshold(smallest * 0.5f);
    body->setCcdSweptSphereRadius(smallest * 0.4f);
  } else {
    body->setCcdMotionThreshold(0.0f);
  }
}

void PhysicsWorld::add_to_world(Entry& e) {
  if (e.in_world) return;
  shapes_changed();
  if (e.batchable) {
    add_to_batch(e);
    e.in_world = true;
    e.moved_step = steps_ + 1;
    return;
  }
  int group, mask;
  if (e.trigger) {
    group = kGroupTrigger, mask = kMaskTrigger;
  } else if (!e.rb) {
    group = kGroupStatic, mask = kMaskStatic;
  } else if (!e.rb->detect_collisions) {
    group = kGroupNone, mask = 0;
  } else if (e.rb->is_kinematic) {
    group = kGroupKinematic, mask = kMaskKinematic;
  } else {
    group = kGroupDynamic, mask = kMaskDynamic;
  }
  e.group = group;
  e.mask = mask;
  ++bullet_->proxy_inserts;
  bullet_->last_proxy_step = steps_;
  if (btRigidBody* body = e.body()) {
    dynamics_->addRigidBody(body, group, mask);
  } else {
    dynamics_->addCollisionObject(e.bt.get(), group, mask);
    // Not active: Bullet leaves it alone until it is moved (see push_one).
    e.bt->setActivationState(ISLAND_SLEEPING);
  }
  e.in_world = true;
  e.moved_step = e.needed_step = steps_ + 1;   // its new pairs get their first test
  if (e.dynamic()) {
    const auto at = std::lower_bound(dynamic_.begin(), dynamic_.end(), e.key, [](const Entry* d, EntryKey k) { return d->key < k; });
    dynamic_.insert(at, &e);
  } else if (e.can_rest() && !e.in_live_list) {
    live_.push_back(&e);
    e.in_live_list = true;
  }
  activate_idle_pairs(e);   // back from rest as another kind of body
}

void PhysicsWorld::remove_from_world(Entry& e) {
  if (!e.in_world) return;
  shapes_changed();
  if (e.batchable) remove_from_batch(e);
  else if (btRigidBody* body = e.body()) dynamics_->removeRigidBody(body);
  else dynamics_->removeCollisionObject(e.bt.get());
  e.in_world = false;
  if (e.still) --resting_;
  e.still = false;
  std::erase(dynamic_, &e);
  if (e.in_live_list) std::erase(live_, &e);
  e.in_live_list = false;
}

void PhysicsWorld::add_to_batch(Entry& piece) {
  const btTransform pose = to_bt(piece.last_position, piece.last_rotation);
  btCompoundShape& batch = *batch_->compound;
  for (int i = 0; i < piece.compound->getNumChildShapes(); ++i) {
    piece.slots.push_back(batch.getNumChildShapes());
    batch_->members.push_back(&piece);
    batch.addChildShape(pose * piece.compound->getChildTransform(i), piece.compound->getChildShape(i));
    ++bullet_->batch_inserts;
  }
  batch_stale_ = true;
}

// Bullet fills a removed child's index with the last child: that child's piece follows.
void PhysicsWorld::remove_from_batch(Entry& piece) {
  std::sort(piece.slots.begin(), piece.slots.end(), std::greater<>());
  btCompoundShape& batch = *batch_->compound;
  for (int slot : piece.slots) {
    const int last = batch.getNumChildShapes() - 1;
    if (slot != last) {
      Entry* moved = batch_->members[last];
      std::replace(moved->slots.begin(), moved->slots.end(), last, slot);
      batch_->members[slot] = moved;
    }
    batch.removeChildShapeByIndex(slot);
    batch_->members.pop_back();
  }
  piece.slots.clear();
  batch_stale_ = true;
}

// Once per step (or ray cast) after pieces came, went or moved: a fresh AABB, and the
// batch counts as moved so its idle pairs are tested against the new children.
void PhysicsWorld::refresh_batch() {
  if (!batch_stale_) return;
  batch_stale_ = false;
  shapes_changed();
  Entry& b = *batch_;
  b.compound->recalculateLocalAabb();
  if (bullet_->batch_inserts >= kTreeRebuildInserts) {
    if (btDbvt* tree = b.compound->getDynamicAabbTree()) tree->optimizeTopDown(kBottomUpLeaves);
    bullet_->batch_inserts = 0;
  }
  b.moved_step = steps_ + 1;
  const bool empty = b.compound->getNumChildShapes() == 0;
  if (empty && b.in_world) {
    dynamics_->removeCollisionObject(b.bt.get());
    b.in_world = false;
  } else if (!empty && !b.in_world) {
    dynamics_->addCollisionObject(b.bt.get(), kGroupStatic, kMaskStatic);
    b.bt->setActivationState(ISLAND_SLEEPING);
    b.in_world = true;
  } else if (!empty) {
    dynamics_->updateSingleAabb(b.bt.get());
  }
}

PhysicsWorld::Entry* PhysicsWorld::piece_of(const btCollisionObject* object, int child) {
  auto* e = static_cast<Entry*>(object->getUserPointer());
  if (!e || !e->is_batch) return nullptr;
  return child >= 0 && child < static_cast<int>(e->members.size()) ? e->members[child] : nullptr;
}

// A batch child's contact takes its piece's surface, combined as Bullet combines bodies.
bool PhysicsWorld::piece_material(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int child_a,
                                  const btCollisionObjectWrapper* b, int, int child_b) {
  const btCollisionObject* other = b->getCollisionObject();
  const Entry* piece = piece_of(a->getCollisionObject(), child_a);
  if (!piece) {
    piece = piece_of(b->getCollisionObject(), child_b);
    other = a->getCollisionObject();
  }
  if (!piece) return false;
  point.m_combinedFriction = std::clamp(piece->friction * other->getFriction(), -10.0f, 10.0f);
  point.m_combinedRestitution = piece->restitution * other->getRestitution();
  return false;
}

void PhysicsWorld::remove_entry(EntryKey key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  Entry& e = *it->second;
  remove_from_world(e);
  if (e.rb && e.rb->body_ == e.body()) e.rb->body_ = nullptr;
  // Contacts with a removed body end without an exit event.
  std::erase_if(pairs_, [key](const PairState& p) { return p.key.first == key || p.key.second == key; });
  if (e.idle_pairs > 0) {
    std::erase_if(idle_pairs_, [&](const PairState& p) {
      if (p.key.first != key && p.key.second != key) return false;
      if (Entry* other = find_entry(p.key.first == key ? p.key.second : p.key.first)) --other->idle_pairs;
      return true;
    });
  }
  std::erase_if(bodies_, [&](const BodySlot& b) { return b.entry == &e; });
  std::erase(kinematic_awake_, &e);
  std::erase(moved_entries_, &e);
  std::erase(movers_, &e);
  entries_.erase(it);
}

void PhysicsWorld::on_object_destroyed(GameObject& object) {
  const ObjectId id = object.id();
  if (auto it = collider_host_.find(id); it != collider_host_.end()) {
    const EntryKey host = it->second;
    collider_host_.erase(it);
    // The body it was part of loses the shape at the next step.
    if (host != key_of(id, false)) {
      dirty_.insert({static_cast<std::uint32_t>(host >> 33), static_cast<std::uint32_t>((host >> 1) & 0xffffffffu)});
    }
  }
  remove_entry(key_of(id, false));
  remove_entry(key_of(id, true));
}

void PhysicsWorld::on_scene_unloading() {}

// --- ray casts --------------------------------------------------------------------------

namespace {

struct LayerRayCallback : btCollisionWorld::RayResultCallback {
  World* world = nullptr;
  int layer_mask = kAllLayers;
  bool hit_triggers = false;
  ObjectId ignore_body;
  btVector3 from, to;
  btVector3 normal;
  const btCollisionObject* object = nullptr;
  int part = -1;
  std::function<ObjectId(const btCollisionObject*, int)> part_object;
  std::function<ObjectId(const btCollisionObject*, int)> body_of;

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
    if (ignore_body && body_of(r.m_collisionObject, index) == ignore_body) return m_closestHitFraction;
    const ObjectId id = part_object(r.m_collisionObject, index);
    const GameObject* o = world->find(id);
    if (!o || !(layer_mask & (1 << (o->layer() & 31)))) return m_closestHitFraction;
    if (!hit_triggers && (r.m_collisionObject->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) {
      return m_closestHitFraction;
    }
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    object = r.m_collisionObject;
    part = index;
    normal = normal_in_world ? r.m_hitNormalLocal
                             : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

}  // namespace

std::optional<RayHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float max_distance, int layer_mask,
                                            bool hit_triggers, ObjectId ignore_body) {
  rebuild_pending();
  refresh_batch();
  const float len = glm::length(direction);
  if (len <= 0.0f || !(max_distance > 0.0f)) return std::nullopt;
  // Bullet's world as the ray would search it stands as it was for an earlier answer.
  const RayQuery query{origin, direction, max_distance, layer_mask, hit_triggers, ignore_body};
  const std::uint64_t layers = world_.layer_changes();
  for (const RayAnswer& answer : ray_answers_) {
    if (answer.shapes_version == shapes_version_ && answer.layer_changes == layers && answer.query == query) {
      return answer.hit;
    }
  }
  std::optional<RayHit> hit =
      search_ray(origin, direction / len, std::min(max_distance, 1e6f), layer_mask, hit_triggers, ignore_body);
  ray_answers_[next_ray_answer_] = RayAnswer{query, hit, shapes_version_, layers};
  next_ray_answer_ = (next_ray_answer_ + 1) % ray_answers_.size();
  return hit;
}

std::optional<RayHit> PhysicsWorld::search_ray(Vec3 origin, Vec3 dir, float reach, int layer_mask, bool hit_triggers,
                                               ObjectId ignore_body) {
  ++rays_searched_;
  LayerRayCallback cb;
  cb.world = &world_;
  cb.layer_mask = layer_mask;
  cb.hit_triggers = hit_triggers;
  cb.ignore_body = ignore_body;
  cb.from = to_bt(origin);
  cb.to = to_bt(origin + dir * reach);
  cb.m_collisionFilterGroup = kGroupDynamic;
  cb.m_collisionFilterMask = kMaskDynamic;
  // The default sub-simplex cast is centimetres off on large boxes such as a town's ground.
  cb.m_flags = 0;
  cb.part_object = [](const btCollisionObject* o, int index) {
    const auto* e = static_cast<const Entry*>(o->getUserPointer());
    if (!e) return ObjectId{};
    if (e->is_batch) {
      const Entry* piece = piece_of(o, index);
      return piece ? piece->object : ObjectId{};
    }
    if (index < 0 || index >= static_cast<int>(e->part_objects.size())) return e->object;
    return e->part_objects[index];
  };
  cb.body_of = [](const btCollisionObject* o, int index) {
    const auto* e = static_cast<const Entry*>(o->getUserPointer());
    if (e && e->is_batch) e = piece_of(o, index);
    return e ? e->object : ObjectId{};
  };
  dynamics_->rayTest(cb.from, cb.to, cb);   // resting entries too: they keep their proxies
  if (!cb.object) return std::nullopt;
  RayHit hit;
  hit.object = cb.part_object(cb.object, cb.part);
  hit.body = cb.body_of(cb.object, cb.part);
  hit.distance = cb.m_closestHitFraction * reach;
  hit.point = origin + dir * hit.distance;
  hit.normal = glm::normalize(to_glm(cb.normal));
  return hit;
}

// --- contacts -----------------------------------------------------------------------------

// A world point in an entry's own frame: a Bullet object's pose after the step, a
// batched piece's (which never moves in a step) as last pushed.
Vec3 PhysicsWorld::local_point(const Entry& e, Vec3 world_point) {
  if (e.bt) return to_glm(e.bt->getWorldTransform().invXform(to_bt(world_point)));
  return glm::inverse(e.last_rotation) * (world_point - e.last_position);
}

void PhysicsWorld::dispatch_contacts() {
  events_.clear();
  const bool stays_heard = world_.hears_trigger_stay();
  btDispatcher& dispatcher = *dynamics_->getDispatcher();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    int touching = 0;
    for (int j = 0; j < m->getNumContacts(); ++j) touching += m->getContactPoint(j).getDistance() < kContactSlop;
    if (touching == 0) continue;
    auto* ea = static_cast<Entry*>(m->getBody0()->getUserPointer());
    auto* eb = static_cast<Entry*>(m->getBody1()->getUserPointer());
    if (!ea || !eb) continue;
    if (ea->is_batch || eb->is_batch) {
      // One child algorithm, one manifold: its points name the batch child they touch.
      const bool first = ea->is_batch;
      int child = -1;
      for (int j = 0; j < m->getNumContacts() && child < 0; ++j) {
        const btManifoldPoint& p = m->getContactPoint(j);
        if (p.getDistance() < kContactSlop) child = first ? p.m_index0 : p.m_index1;
      }
      Entry*& side = first ? ea : eb;
      side = piece_of(side->bt.get(), child);
      if (!side) continue;
    }
    if (ea == eb) continue;
    bool swapped = ea->key > eb->key;
    if (swapped) std::swap(ea, eb);
    const auto pair_key = std::make_pair(ea->key, eb->key);
    const bool trigger = ea->trigger || eb->trigger;
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), pair_key,
                               [](const PairState& p, const auto& k) { return p.key < k; });
    const bool fresh = it == pairs_.end() || it->key != pair_key;
    if (fresh) {
      it = pairs_.insert(it, PairState{});
      it->key = pair_key;
      it->a = ea->object;
      it->b = eb->object;
    }
    PairState& state = *it;
    if (state.seen_step == steps_ && !fresh) continue;   // a second manifold of the same pair
    state.seen_step = steps_;
    state.trigger = trigger;
    if (trigger) {
      if (fresh || stays_heard) {
        events_.push_back({fresh ? ContactKind::trigger_enter : ContactKind::trigger_stay, ea->object, eb->object, {}, {}});
      }
      continue;
    }
    if (!fresh) continue;
    Collision& av = state.a_view;
    Collision& bv = state.b_view;
    av.other = eb->object;
    bv.other = ea->object;
    av.relative_velocity = eb->pre_step_velocity - ea->pre_step_velocity;
    bv.relative_velocity = -av.relative_velocity;
    av.other_mass = eb->mass();
    bv.other_mass = ea->mass();
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      if (p.getDistance() >= kContactSlop) continue;
      // normalWorldOnB points from body 1 towards body 0; each side gets it pointing at itself.
      Vec3 n = to_glm(p.m_normalWorldOnB);
      if (swapped) n = -n;
      // Halfway between the two surfaces: a fast body has sunk in by up to a step's travel.
      const Vec3 at = to_glm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
      av.contacts.push_back({at, n, local_point(*ea, at)});
      bv.contacts.push_back({at, -n, local_point(*eb, at)});
    }
    events_.push_back({ContactKind::collision_enter, ea->object, eb->object, av, bv});
  }
  std::erase_if(pairs_, [&](const PairState& pair) {
    if (pair.seen_step == steps_) return false;
    const Entry* a = find_entry(pair.key.first);
    const Entry* b = find_entry(pair.key.second);
    if (a && b) {
      events_.push_back({pair.trigger ? ContactKind::trigger_exit : ContactKind::collision_exit, a->object, b->object,
                         Collision{b->object, {}, b->mass(), {}}, Collision{a->object, {}, a->mass(), {}}});
    }
    return true;
  });
  if (stays_heard) {
    for (const PairState& pair : idle_pairs_) {
      if (pair.trigger) events_.push_back({ContactKind::trigger_stay, pair.a, pair.b, {}, {}});
    }
  }
  // Delivery may destroy objects or change bodies; both wait for later, so ids suffice.
  for (const ContactEvent& ev : events_) {
    GameObject* a = world_.find(ev.a);
    GameObject* b = world_.find(ev.b);
    if (!a || !b) continue;
    switch (ev.kind) {
      case ContactKind::trigger_enter: Lifecycle::trigger_enter(*a, *b), Lifecycle::trigger_enter(*b, *a); break;
      case ContactKind::trigger_stay: Lifecycle::trigger_stay(*a, *b), Lifecycle::trigger_stay(*b, *a); break;
      case ContactKind::trigger_exit: Lifecycle::trigger_exit(*a, *b), Lifecycle::trigger_exit(*b, *a); break;
      case ContactKind::collision_enter:
        Lifecycle::collision_enter(*a, ev.a_view), Lifecycle::collision_enter(*b, ev.b_view);
        break;
      case ContactKind::collision_exit:
        Lifecycle::collision_exit(*a, ev.a_view), Lifecycle::collision_exit(*b, ev.b_view);
        break;
    }
  }
}

}  // namespace dealership
