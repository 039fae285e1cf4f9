// GameManager keeps many lists by catalogue index (cars, buyer, buyerStartPoint,
// carBuyPoints, buyerQuestionMarkArrow, customerMovePoint, ...): the one lookup of a
// car's entry in such a list.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/handle.h"

namespace dealership {

// Entry `car` of `list`, or the null id when the list has none (a negative index, a
// short list): finding or showing the null id does nothing.
inline ObjectId car_entry(const std::vector<ObjectId>& list, int car) {
  return car >= 0 && static_cast<std::size_t>(car) < list.size() ? list[static_cast<std::size_t>(car)] : ObjectId{};
}

}  // namespace dealership
