// The store keys the game itself owns, for the check that the data's key names never
// meet them: a catalogue key named "Coins" would turn a car's price into the player's
// coins.
//
// Offers: fixed_store_keys (every fixed key a flow reads or writes) and the keys the
// game forms from a catalogue entry, a town car's object name and a slot key, each
// with a label saying how it is formed ("finalPutOnSale + \"Prise\"").
// Does not offer: the check itself (load_game_data in town_loader.cpp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dealership {

struct CarData;

struct FormedKey {
  std::string key;
  std::string how;    // the field it is formed from and its suffix
};

const std::vector<std::string_view>& fixed_store_keys();
std::vector<FormedKey> formed_keys(const CarData& car);
std::vector<FormedKey> formed_keys_of_car_name(const std::string& name);
std::vector<FormedKey> formed_keys_of_slot(const std::string& save_slot);
// A car's damage record's keys, from its damage id and its object name.
std::vector<FormedKey> formed_keys_of_damage(const std::string& damage_id, const std::string& name);

}  // namespace dealership
