/*
 * Turns the paths and component names of a script into live objects, and objects back into paths.
 * find_object and find_component rely on each other: a path may begin with an object held by a
 * component, and a component target may begin with a path. Children and roots are read through
 * live(), so objects waiting for destruction neither match nor count towards an index. path_of
 * numbers siblings as match_step does, which is what lets its result be read back.
 */
#include "platform/automation/object_lookup.h"

#include <algorithm>

#include "platform/scene/published.h"
#include "platform/text_format.h"

namespace dealership::automation {
namespace {

// Ids that no longer resolve are dropped and the order of the rest is kept, since sibling indexes
// are counted on this result.
std::vector<GameObject*> live(const World& world, const std::vector<ObjectId>& ids) {
  std::vector<GameObject*> found;
  for (ObjectId id : ids) {
    GameObject* o = world.find(id);
    if (o && !o->destroy_pending()) found.push_back(o);
  }
  return found;
}

void walk(const World& world, GameObject& object, std::vector<GameObject*>& out) {
  // The parent goes in before its children, which gives the depth-first order the callers see.
  out.push_back(&object);
  for (GameObject* child : live(world, object.children())) walk(world, *child, out);
}

// One path step among siblings: the exact name (first of them), or "Name[k]".
GameObject* match_step(const std::vector<GameObject*>& siblings, std::string_view step) {
  // The whole step is tried as a name first, so an object literally named "Row[2]" wins over the
  // third "Row".
  for (GameObject* o : siblings) {
    if (o->name == step) return o;
  }
  // The shortest indexed step is four characters, as in "A[0]".
  if (step.size() < 4 || step.back() != ']') return nullptr;
  const auto open = step.rfind('[');
  if (open == std::string_view::npos || open == 0) return nullptr;
  // For "Row[2]" the size is 6 and open is 3, so one character is read from position 4: "2".
  const auto index = parse_int(step.substr(open + 1, step.size() - open - 2));
  if (!index || *index < 0) return nullptr;
  const std::string_view name = step.substr(0, open);
  int seen = 0;
  for (GameObject* o : siblings) {
    // seen advances only on a name match, because && stops before it otherwise. With index 2, the
    // matches see 0, 1 and 2, and the third is returned.
    if (o->name == name && seen++ == *index) return o;
  }
  return nullptr;
}

// Empty steps are kept for walk_steps to report: "A//B" gives "A", "" and "B". The result has at
// least one entry, so callers may use front().
std::vector<std::string_view> split_steps(std::string_view path) {
  std::vector<std::string_view> steps;
  while (true) {
    const auto slash = path.find('/');
    steps.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) return steps;
    path.remove_prefix(slash + 1);
  }
}

// Walks `steps` down from `start` (null: from the roots); `shown` is the path so far.
ObjectLookup walk_steps(const World& world, GameObject* start, const std::vector<std::string_view>& steps,
                        std::size_t first, std::string shown) {
  GameObject* at = start;
  // `at` is null only while the first step is still to be matched among the roots. If no steps
  // remain after `first`, the start object itself is the answer.
  for (std::size_t i = first; i < steps.size(); ++i) {
    if (steps[i].empty()) return {nullptr, "empty step in path '" + shown + "'"};
    const auto siblings = live(world, at ? at->children() : world.roots());
    GameObject* next = match_step(siblings, steps[i]);
    if (!next) {
      if (!at) return {nullptr, "no object '" + std::string(steps[i]) + "' at the root"};
      return {nullptr, "'" + shown + "' has no child '" + std::string(steps[i]) + "'"};
    }
    at = next;
    shown += (shown.empty() ? "" : "/") + std::string(steps[i]);
  }
  return {at, {}};
}

// "Type.field" or "Type.field.N": an object the component holds.
ObjectLookup find_held_object(const World& world, std::string_view step) {
  // The caller has checked that the step has a dot. "GameManager.cars.3" splits into type
  // "GameManager", field "cars" and index text "3".
  const auto dot = step.find('.');
  const std::string_view type = step.substr(0, dot);
  std::string_view field = step.substr(dot + 1);
  std::optional<std::string_view> index_text;
  if (const auto dot2 = field.find('.'); dot2 != std::string_view::npos) {
    index_text = field.substr(dot2 + 1);
    field = field.substr(0, dot2);
  }
  ComponentLookup holder = find_component(world, type);
  if (!holder.component) return {nullptr, holder.error};
  const std::string name = std::string(type) + "." + std::string(field);
  const PublishedRef ref = find_published_ref(*holder.component, field);
  if (!ref.owner) return {nullptr, std::string(type) + " holds no object named '" + std::string(field) + "'"};
  const std::vector<ObjectId> ids = ref.access->get(*ref.owner);
  std::size_t index = 0;
  if (ref.access->is_list) {
    if (!index_text) {
      return {nullptr, name + " is a list of " + std::to_string(ids.size()) + ": write " + name + ".INDEX"};
    }
    const auto parsed = parse_int(*index_text);
    if (!parsed || *parsed < 0) return {nullptr, "'" + std::string(*index_text) + "' is not a list index"};
    // The negative case is already refused, so the cast keeps the value: with 4 entries, 0 to 3
    // pass.
    if (static_cast<std::size_t>(*parsed) >= ids.size()) {
      return {nullptr, name + "." + std::to_string(*parsed) + ": index out of range (" + std::to_string(ids.size()) +
                           " entries)"};
    }
    index = static_cast<std::size_t>(*parsed);
  } else if (index_text) {
    return {nullptr, name + " is not a list"};
  }
  // A single reference leaves index at 0, so an empty id list has to be caught before indexing. An
  // id whose object is gone reports "holds no object" as well.
  GameObject* held = ids.empty() ? nullptr : world.find(ids[index]);
  if (!held || held->destroy_pending()) return {nullptr, std::string(step) + " holds no object"};
  return {held, {}};
}

}  // namespace

std::vector<GameObject*> objects_in_tree_order(const World& world) {
  std::vector<GameObject*> out;
  for (GameObject* root : live(world, world.roots())) walk(world, *root, out);
  return out;
}

ObjectLookup find_object(const World& world, std::string_view path) {
  if (path.empty()) return {nullptr, "empty path"};
  if (path.front() == '/') {
    path.remove_prefix(1);
    return walk_steps(world, nullptr, split_steps(path), 0, {});
  }
  const auto steps = split_steps(path);
  // A bare name is searched in the whole tree, and two matches are an error even if one is a root.
  // With no match it falls through to the root walk, which still understands "Row[1]".
  if (steps.size() == 1) {
    int count = 0;
    GameObject* named = nullptr;
    for (GameObject* o : objects_in_tree_order(world)) {
      if (o->name == path && count++ == 0) named = o;
    }
    if (count > 1) {
      return {nullptr, std::to_string(count) + " objects are named '" + std::string(path) + "': use a path"};
    }
    if (named) return {named, {}};
  }
  ObjectLookup by_names = walk_steps(world, nullptr, steps, 0, {});
  // Plain names come first, so an object with a dot in its name stays reachable. Only when that
  // walk fails is the first step read as a component's field, and from then on the error comes
  // from that reading.
  if (by_names.object || steps.front().find('.') == std::string_view::npos) return by_names;
  ObjectLookup held = find_held_object(world, steps.front());
  if (!held.object) return held;
  // Starts at step 1, as the held object has used up step 0.
  return walk_steps(world, held.object, steps, 1, std::string(steps.front()));
}

std::string path_of(const World& world, const GameObject& object) {
  std::vector<std::string> steps;
  // Climbs from the object to its root, so the steps come out last first and are reversed below.
  for (const GameObject* at = &object; at != nullptr; at = at->parent_object()) {
    const GameObject* parent = at->parent_object();
    // Counts same-named siblings before this one: the first "Row" stays "Row" and the second
    // becomes "Row[1]", the index match_step expects.
    int earlier = 0;
    for (GameObject* sibling : live(world, parent ? parent->children() : world.roots())) {
      if (sibling == at) break;
      if (sibling->name == at->name) ++earlier;
    }
    steps.push_back(earlier == 0 ? at->name : at->name + "[" + std::to_string(earlier) + "]");
  }
  std::reverse(steps.begin(), steps.end());
  std::string path;
  for (const std::string& step : steps) path += (path.empty() ? "" : "/") + step;
  // A bare root name reads as "the one object of that name": anchor it when it is not.
  if (steps.size() == 1 && world.find_all_by_name(object.name).size() > 1) path = "/" + path;
  return path;
}

ComponentLookup find_component(const World& world, std::string_view target) {
  if (target.empty()) return {nullptr, "empty component name"};
  // Splits at the last colon, so object names may contain one: "A:B:Text" looks for Text on "A:B".
  if (const auto colon = target.rfind(':'); colon != std::string_view::npos) {
    const std::string_view type = target.substr(colon + 1);
    ObjectLookup at = find_object(world, target.substr(0, colon));
    if (!at.object) return {nullptr, at.error};
    if (Component* c = at.object->get_component(type)) return {c, {}};
    return {nullptr, "'" + std::string(target.substr(0, colon)) + "' has no " + std::string(type) + " component"};
  }
  std::vector<Component*> shown, hidden;
  for (GameObject* o : objects_in_tree_order(world)) {
    for (const auto& c : o->components()) {
      if (c->type_name() != target) continue;
      (o->active_in_hierarchy() ? shown : hidden).push_back(c.get());
    }
  }
  // The scene's controller may sit on an inactive object; an active one wins.
  const auto& pick = shown.empty() ? hidden : shown;
  // Inactive matches count only when there is no active one: one active and two inactive resolve
  // to the active, while two active are an error.
  if (pick.size() == 1) return {pick.front(), {}};
  if (pick.empty()) return {nullptr, "no " + std::string(target) + " component in the scene"};
  return {nullptr, std::to_string(pick.size()) + " " + std::string(target) +
                       " components: use PATH:" + std::string(target)};
}

}  // namespace dealership::automation
