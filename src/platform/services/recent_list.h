// RecentList: a bounded record of what a service did, with a "what is new" cursor.
//
// Offers: push items, read the retained ones oldest first, and take the ones added
// since the last take. At least `keep` items are retained; older ones are dropped in
// batches so a long game does not grow without limit. take_new() loses nothing
// unless more than `keep` items arrived between two calls (lost() counts those).
// Does not: lock (main thread only) or persist anything.
#pragma once

#include <cassert>
#include <cstddef>
#include <iterator>
#include <vector>

namespace dealership {

template <class T>
class RecentList {
 public:
  static constexpr std::size_t kDefaultKeep = 10'000;

  explicit RecentList(std::size_t keep = kDefaultKeep) : keep_(keep) {
    assert(keep > 0 && "RecentList: keep must be at least 1");
  }

  // Appends an item; may drop the oldest ones (invalidates references from items()).
  void push(T item) {
    items_.push_back(std::move(item));
    // Trim only once twice the bound is reached, so pushing stays amortised O(1).
    if (items_.size() < 2 * keep_) return;
    const std::size_t trim = items_.size() - keep_;
    if (taken_ < trim) lost_ += trim - taken_;
    taken_ = taken_ > trim ? taken_ - trim : 0;
    items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(trim));
  }

  // The retained items, oldest first; valid until the next push().
  const std::vector<T>& items() const { return items_; }

  // Items pushed since the previous take_new(), oldest first.
  std::vector<T> take_new() {
    std::vector<T> fresh(items_.begin() + static_cast<std::ptrdiff_t>(taken_), items_.end());
    taken_ = items_.size();
    return fresh;
  }

  // How many items were dropped before take_new() returned them.
  std::size_t lost() const { return lost_; }

 private:
  std::vector<T> items_;
  std::size_t keep_;
  std::size_t taken_ = 0;  // items_[0, taken_) were already returned by take_new()
  std::size_t lost_ = 0;
};

}  // namespace dealership
