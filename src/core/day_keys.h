// Saved keys of the day clock, the sleep and the office naming.
#pragma once

#include <string_view>

namespace dealership::keys {

inline constexpr std::string_view AutionStartTimesaveAmount = "AutionStartTimesaveAmount";   // float seconds
inline constexpr std::string_view SleeptimeStart = "SleeptimeStart";   // 1 from a sleep to the next start
inline constexpr std::string_view TimeSave = "TimeSave";               // float hours of the clock
inline constexpr std::string_view SavedText = "SavedText";             // the office name

}  // namespace dealership::keys
