/*
 * Walks a figure between the place where it appeared and a car's stand point, and passes contact
 * with the player's body on to the sale flow. MoveToRandomCar fills point, and update then calls
 * walk_in every frame until arrival empties point and sets talk. Setting _back switches update to
 * walk_home, which clears talk and destroys the object near its start. Both walks depend on what
 * awake recorded.
 */
#include "trade/purchaser_ai.h"

#include "core/game_manager.h"
#include "platform/anim/animator.h"
#include "platform/nav/nav_agent.h"
#include "platform/scene/world.h"
#include "platform/services/log.h"
#include "trade/figure_walk.h"
#include "trade/sale_flow.h"

namespace dealership {
namespace {

constexpr const char* kCharacterTag = "Character";

// The scene's sale flow, which keeps the conversations with customers.
SaleFlow* sale_flow() {
  GameManager* gm = GameManager::instance;
  return gm ? gm->flow<SaleFlow>() : nullptr;
}

}  // namespace

void PurchaserAI::awake() {
  _back = false;
  _startPosition = object().position();
  _animator = object().get_component<Animator>();
  _agent = object().get_component<NavAgent>();
}

void PurchaserAI::MoveToRandomCar(int a) {
  GameManager* gm = GameManager::instance;
  // The id is stored before the range check, so a rejected index still changes id but leaves point
  // as it was.
  id = a;
  if (!gm || a < 0 || static_cast<std::size_t>(a) >= gm->customerMovePoint.size()) return;
  point = gm->customerMovePoint[static_cast<std::size_t>(a)];
}

void PurchaserAI::update() {
  if (point && !_back) walk_in();
  if (_back) walk_home();
}

void PurchaserAI::walk_in() {
  const GameObject* target = world().find(point);
  if (!target) {
    // With its stand point gone the figure stays where it is; emptying point stops update from
    // searching again.
    point = {};
    return;
  }
  if (_agent) _agent->set_destination(target->position());
  if (glm::distance(object().position(), target->position()) <= kArrival) {
    talk = true;
    figure_walk::play(_animator, "Idle");
    // An empty point ends the walk_in calls, so the waiting pose set below is not overwritten by
    // face. The agent stays disabled until walk_home enables it.
    point = {};
    if (_agent) _agent->set_enabled(false);
    object().set_rotation(kWaitingPose);
    return;
  }
  figure_walk::play(_animator, "Walk");
  figure_walk::face(object(), target->position());
}

void PurchaserAI::walk_home() {
  world().log().info("CustomerBack");
  talk = false;
  if (glm::distance(object().position(), _startPosition) <= kHome) {
    // Gone for good: destroyed rather than left hidden in the scene.
    world().destroy(object_id());
    return;
  }
  figure_walk::play(_animator, "Walk");
  if (_agent) {
    _agent->set_enabled(true);
    _agent->set_destination(_startPosition);
  }
  figure_walk::face(object(), _startPosition);
}

void PurchaserAI::on_collision_enter(const Collision& collision) {
  GameObject* other = world().find(collision.other);
  SaleFlow* sale = sale_flow();
  if (!other || other->tag != kCharacterTag || !talk || !sale) return;
  figure_walk::face(object(), other->position());
  sale->CustomerContact(id);
}

void PurchaserAI::on_collision_exit(const Collision& collision) {
  GameObject* other = world().find(collision.other);
  SaleFlow* sale = sale_flow();
  // Unlike on entry, talk is not required: a figure already sent home still reports that the
  // contact ended.
  if (!other || other->tag != kCharacterTag || !sale) return;
  sale->CustomerContactEnd(id);
}

void PurchaserAI::describe(Describe<PurchaserAI>& d) {
  d.field(MEMBER(_back))
      .field(MEMBER(talk))
      .field(MEMBER(id))
      .ref(MEMBER(point))
      .op(MEMBER(BackToHome));
}

}  // namespace dealership
