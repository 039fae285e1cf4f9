// Quitting at every frame of a timeline, and what the restarted town shows.
//
// A restart reads nothing but the save, and the save changes only where the store
// commits: at the end of a frame, in one transaction. So a quit (or a kill) at any frame
// of a timeline restarts from one of the saves the timeline's frame ends leave behind;
// the loop over every frame needs one restart for each save that differs from the last.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/car_keys.h"
#include "core/car_lists.h"
#include "garage/car_records.h"
#include "scenes/town_fixture.h"

namespace dealership::testing {

using Save = StoreValues;

inline Save save_of(const SaveStore& store) {
  Save save;
  for (const std::string& key : store.keys()) {
    switch (store.type_of(key)) {
      case StoreType::Int: save.emplace(key, store.get_int(key)); break;
      case StoreType::Float: save.emplace(key, store.get_float(key)); break;
      case StoreType::String: save.emplace(key, store.get_string(key)); break;
      case StoreType::None: break;
    }
  }
  return save;
}

// The saves a quit finds from just before `act` (a press, between two frames) until
// `frames` frames after it: the one before, then each different one a frame end leaves.
template <class Act>
std::vector<Save> saves_around(Town& t, Act act, int frames) {
  std::vector<Save> saves{save_of(t.store())};
  act();
  for (int i = 0; i < frames; ++i) {
    t.world.tick();
    Save now = save_of(t.store());
    if (now != saves.back()) saves.push_back(std::move(now));
  }
  return saves;
}

// The town reloaded on `save` as a restart finds it, a second into its first frames
// (saved places restored). The town's timelines are gone with the old scene.
inline Town& restart_on(Town& t, const Save& save) {
  t.store().delete_all();
  for (const auto& [key, value] : save) {
    std::visit([&t, &key = key](const auto& v) {
      using V = std::decay_t<decltype(v)>;
      if constexpr (std::is_same_v<V, int>) t.store().set_int(key, v);
      else if constexpr (std::is_same_v<V, float>) t.store().set_float(key, v);
      else t.store().set_string(key, v);
    }, value);
  }
  t.load();
  t.seconds(1.0);
  return t;
}

// What the dealer's books say about one car in a restarted town. A timeline is whole
// when every restart during it shows either the books before it or the books after it.
struct Books {
  int coins = 0;
  bool owned = false;
  int slot = -1;               // the slot holding the car, -1 none
  bool parked = false;         // it stands in that slot
  bool seller_shown = false;   // its seller stands by it, offering it
  bool operator==(const Books&) const = default;
};

inline Books books_of(Town& t, int car) {
  const GameObject* seller = t.world.find(car_entry(t.gm().buyer, car));
  const int slot = car_records::slot(t.gm(), car);
  const bool parked =
      slot >= 0 && glm::distance(t.car(car).position(), t.slot(static_cast<std::size_t>(slot)).object().position()) < 0.5f;
  return Books{t.store().get_int(keys::Coins), car_records::owned(t.gm(), car), slot, parked,
               seller && seller->active_in_hierarchy()};
}

inline std::ostream& operator<<(std::ostream& out, const Books& b) {
  return out << "{coins " << b.coins << (b.owned ? ", owned" : ", not owned") << ", slot " << b.slot
             << (b.parked ? " (parked)" : "") << (b.seller_shown ? ", seller there}" : ", no seller}");
}

// Every restart during the timeline shows its books before or after, never a mix, and
// once after, never before again.
inline void expect_whole(Town& t, const std::vector<Save>& saves, int car, const Books& before, const Books& after) {
  bool done = false;
  for (std::size_t i = 0; i < saves.size(); ++i) {
    const Books books = books_of(restart_on(t, saves[i]), car);
    SCOPED_TRACE("save " + std::to_string(i) + " of " + std::to_string(saves.size()));
    if (books == after) {
      done = true;
    } else {
      EXPECT_EQ(books, before) << "neither before " << before << " nor after " << after;
      EXPECT_FALSE(done) << "back to before after it was done";
    }
  }
  EXPECT_TRUE(done) << "never reached " << after;
}

}  // namespace dealership::testing
