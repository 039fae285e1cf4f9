// Saved keys of the menu's settings and the first-run grant ("Coins" and "weatherSet"
// are shared keys, in core/car_keys.h).
#pragma once

#include <string_view>

namespace dealership::keys {

inline constexpr std::string_view MobileControls = "MobileControls";   // int 0..3
inline constexpr std::string_view SetQuality = "SetQuality";           // int 0..2, default 2
inline constexpr std::string_view MeterKm = "MeterKm";                 // int 0 km, 1 metres
inline constexpr std::string_view MasterVolume = "MasterVolume";       // float 0..1, default 1
inline constexpr std::string_view FirstTimeEnter = "FirstTimeEnter";   // int 1 once granted

}  // namespace dealership::keys
