// The town scene, built from the checked game data (there is no scene editor).
//
// Offers: build_town, which creates the controllers (GameManager, SoundManager,
// AchievementManager, CarCustomizationUI), the interface panels and labels under
// "Canvas" with the names the game's flows use, both offices with their slots and
// markers, every car with its seller, buy point and first spawn point, and the named
// areas ("RepairShop", "Outrepairarea", "GarageExitPoint", "AuctionStart", "Ground").
// Everything is built inactive and shown at the end, so each component wakes with
// its fields filled.
#pragma once

namespace dealership {

class World;
struct GameData;

void build_town(World& world, const GameData& data);

}  // namespace dealership
