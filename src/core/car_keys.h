// Saved keys shared by several flows, and the per-car key names formed from a car
// object's name.
#pragma once

#include <string>
#include <string_view>

namespace dealership::keys {

inline constexpr std::string_view Coins = "Coins";
inline constexpr std::string_view Diamond = "Diamond";
inline constexpr std::string_view weatherSet = "weatherSet";
inline constexpr std::string_view firstimeeraningAchivemnet = "firstimeeraningAchivemnet";
inline constexpr std::string_view fifthtatirial = "fifthtatirial";
inline constexpr std::string_view eighttimetaturial = "eighttimetaturial";
inline constexpr std::string_view seventhtaturial = "seventhtaturial";
inline constexpr std::string_view thirdtimecutscene = "thirdtimecutscene";
inline constexpr std::string_view FirsttimeDoorOpen = "FirsttimeDoorOpen";
inline constexpr std::string_view firsttatotial = "firsttatotial";
inline constexpr std::string_view secondtatoral = "secondtatoral";
inline constexpr std::string_view ReapirShopdailytaskforset = "ReapirShopdailytaskforset";
// The day number (every seventh an auction day); the day clock and the auction's end write it.
inline constexpr std::string_view DayCount = "DayCount";

inline constexpr std::string_view kOwned = "Buy";   // value of saveCarBuy and AuctionAiCarBuy

// name + "firstcheckid": the car's first market value was stored.
inline std::string firstcheckid(std::string_view car_name) { return std::string(car_name) + "firstcheckid"; }
// name + "repair": the car was repaired.
inline std::string repair(std::string_view car_name) { return std::string(car_name) + "repair"; }
// name + "AuctionWon": 1 once the player won the car at the auction, so it never goes
// back to its seller, also after the player sold it.
inline std::string auction_won(std::string_view car_name) { return std::string(car_name) + "AuctionWon"; }
// A slot's occupancy key.
inline std::string equipped_car(std::string_view save_slot) { return std::string(save_slot) + "_EquippedCarID"; }

}  // namespace dealership::keys
