// Commands that reach the game's own state: named operations and fields of
// components, the save store, and what the analytics and the log recorded.
#include <array>

#include "platform/automation/automation.h"
#include "platform/automation/command.h"
#include "platform/automation/object_lookup.h"
#include "platform/services/analytics.h"
#include "platform/scene/published.h"
#include "platform/services/log.h"
#include "platform/store/save_store.h"
#include "platform/text_format.h"

namespace dealership::automation {
namespace {

// "GameManager.member" or "PATH:GameManager.member": the component and the member name.
struct Member {
  // Null when the lookup failed; error then holds the text for the reply.
  Component* component = nullptr;
  std::string name;
  std::string error;
};

Member find_member(Session& s, std::string_view target) {
  // The last colon ends the path, so dots in the path are not taken for the member's: in
  // Yard/Car.1:GameManager.coins the search for a dot starts at offset 11, after the colon.
  const auto colon = target.rfind(':');
  const std::size_t type_start = colon == std::string_view::npos ? 0 : colon + 1;
  // Only the first dot splits, so GameManager.slots.2 gives the member name slots.2, which get
  // divides further.
  const auto dot = target.find('.', type_start);
  if (dot == std::string_view::npos || dot + 1 == target.size()) {
    return {nullptr, {}, "'" + std::string(target) + "' names no member: write Component.name"};
  }
  ComponentLookup found = find_component(s.world, target.substr(0, dot));
  if (!found.component) return {nullptr, {}, found.error};
  return {found.component, std::string(target.substr(dot + 1)), {}};
}

Reply call(Session& s, const Args& a) {
  Member m = find_member(s, a[0]);
  if (!m.component) return failure(m.error);
  // An operation comes with its own owner, and the call goes to that owner rather than to
  // m.component; a null owner means that no such operation was found.
  const PublishedOp op = find_published_op(*m.component, m.name);
  if (!op.owner) return failure(std::string(m.component->type_name()) + " has no operation '" + m.name + "'");
  OpArgs args;
  for (std::size_t i = 1; i < a.size(); ++i) args.push_back(a[i]);
  const std::string error = op.access->call(*op.owner, args);
  return error.empty() ? ok() : failure(error);
}

Reply get(Session& s, const Args& a) {
  Member m = find_member(s, a[0]);
  if (!m.component) return failure(m.error);
  const std::string_view type = m.component->type_name();
  std::string field = m.name;
  std::optional<std::string> index_text;
  // slots.2 becomes the field slots and the index text 2. The index stays text until the field is
  // known to be a list, and the error can quote it as typed.
  if (const auto dot = field.find('.'); dot != std::string::npos) {
    index_text = field.substr(dot + 1);
    field.resize(dot);
  }
  if (const PublishedField found = find_published_field(*m.component, field); found.owner) {
    const FieldAccess* access = found.access;
    if (!index_text) return value(access->get(*found.owner));
    if (!access->size) return failure(std::string(type) + "." + field + " is not a list");
    const auto index = parse_int(*index_text);
    const std::size_t size = access->size(*found.owner);
    // The tests run in this order so that an unparsed index is never dereferenced and a negative
    // one is never cast. With 3 entries, 0 to 2 pass, while 3 and -1 fail.
    if (!index || *index < 0 || static_cast<std::size_t>(*index) >= size) {
      return failure("'" + *index_text + "' is not an index of " + std::string(type) + "." + field + " (" +
                     std::to_string(size) + " entries)");
    }
    return value(access->element(*found.owner, static_cast<std::size_t>(*index)));
  }
  // Reached only when no published field has this name, so a field hides a reference of the same
  // name.
  if (find_published_ref(*m.component, field).owner) {
    // An object the component holds reads as its path.
    ObjectLookup held = find_object(s.world, std::string(type) + "." + m.name);
    if (!held.object) return failure(held.error);
    return value(path_of(s.world, *held.object));
  }
  return failure(std::string(type) + " has no field '" + field + "'");
}

Reply set(Session& s, const Args& a) {
  // Checked before the target, so without the option nothing is looked up or changed.
  if (!s.options.allow_set) return failure("set is for test set-up: start with --allow-set");
  Member m = find_member(s, a[0]);
  if (!m.component) return failure(m.error);
  // The name is looked up whole, with no split at a dot as in get, so list indexes get no handling
  // of their own here.
  const PublishedField found = find_published_field(*m.component, m.name);
  if (!found.owner) return failure(std::string(m.component->type_name()) + " has no field '" + m.name + "'");
  if (!found.access->set) return failure(std::string(m.component->type_name()) + "." + m.name + " is read-only");
  // Takes what follows the target as one text, so a value may hold several words. The table asks
  // for one word only, so this also runs when no value follows.
  const std::string error = found.access->set(*found.owner, a.text_after(1));
  return error.empty() ? ok() : failure(error);
}

Reply store(Session& s, const Args& a) {
  const SaveStore& store = s.world.store();
  // The stored type picks the getter and becomes the prefix, which tells int:1 from string:1. A
  // missing key gives a bare none, while a stored text none reads string:none.
  switch (store.type_of(a[0])) {
    case StoreType::Int: return value("int:" + format_number(store.get_int(a[0])));
    case StoreType::Float: return value("float:" + format_number(store.get_float(a[0])));
    case StoreType::String: return value("string:" + store.get_string(a[0]));
    case StoreType::None: break;
  }
  return value("none");
}

Reply store_set(Session& s, const Args& a) {
  SaveStore& store = s.world.store();
  const std::string& kind = a[1];
  // Handled before the word count is checked, because a string may run over several words while a
  // number must be exactly one.
  if (kind == "string") {
    store.set_string(a[0], a.text_after(2));
    return ok();
  }
  if (a.size() != 3) return failure("usage: store-set KEY int|float|string VALUE");
  if (kind == "int") {
    std::string error;
    const auto number = read_number<int>(a[2], error);
    if (!number) return failure(error);
    store.set_int(a[0], *number);
    return ok();
  }
  if (kind == "float") {
    std::string error;
    const auto number = read_number<float>(a[2], error, "a float");
    if (!number) return failure(error);
    store.set_float(a[0], *number);
    return ok();
  }
  return failure("store-set takes int, float or string, not '" + kind + "'");
}

// Every key goes: a recording's start state follows. Never on the player's own save.
Reply store_clear(Session& s, const Args&) {
  // Tested before delete_all, so a refusal leaves the stored keys in place.
  if (s.options.players_save) {
    s.quit = true;   // the lines after it would write over the player's progress
    return failure("store-clear would wipe the player's own save (" + s.world.store().file().string() +
                   "): replay with --save-dir NEW_FOLDER; the script stops here");
  }
  s.world.store().delete_all();
  return ok();
}

Reply store_delete(Session& s, const Args& a) {
  s.world.store().delete_key(a[0]);
  return ok();
}

Reply flush(Session& s, const Args&) {
  // A tester flushes to see the save file now, not at the next frame's end.
  s.world.store().flush();
  s.world.store().commit();
  return ok();
}

Reply events(Session& s, const Args&) {
  std::vector<std::string> names;
  for (const AnalyticsEvent& e : s.world.analytics().take_new()) names.push_back(e.name);
  return listing(std::move(names));
}

Reply log(Session& s, const Args&) {
  std::vector<std::string> lines;
  for (const LogLine& line : s.world.log().take_new()) {
    lines.push_back(std::string(Log::level_name(line.level)) + ": " + line.text);
  }
  return listing(std::move(lines));
}

// Handlers read a[0] and a[1] without checking a.size() first, so they depend on the least word
// count, the first number in each row: store_set reads a[1] and asks for 2. Lower that number only
// together with the handler.
constexpr std::array kStateCommands{
    Command{"call", "call TARGET.Operation [ARGS]", 1, kAnyWords, false, call},
    Command{"get", "get TARGET.field", 1, 1, true, get},
    Command{"set", "set TARGET.field VALUE", 1, kAnyWords, false, set},
    Command{"store", "store KEY", 1, 1, true, store},
    Command{"store-set", "store-set KEY int|float|string VALUE", 2, kAnyWords, false, store_set},
    Command{"store-delete", "store-delete KEY", 1, 1, false, store_delete},
    Command{"store-clear", "store-clear", 0, 0, false, store_clear},
    Command{"flush", "flush", 0, 0, false, flush},
    Command{"events", "events", 0, 0, false, events},
    Command{"log", "log", 0, 0, false, log},
};

}  // namespace

// The span points into an array with static storage, so callers may keep it.
std::span<const Command> state_commands() { return kStateCommands; }

}  // namespace dealership::automation
