/*
 * Checks that the shipped game data loads and that damaged data stops start-up with one exact
 * error line. A table lists the damage: each case names a file, an edit to its JSON and the line
 * expected. For each case a full copy of the shipped files goes into a temporary folder, the edit
 * is applied there, and scene registration must fail with that line and leave no Town scene. A few
 * cases are then run again through the real game process, to check its exit code and output as
 * well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "fixtures/game_process.h"
#include "platform/scene/world.h"
#include "scenes/game_scenes.h"
#include "scenes/town_data.h"

namespace dealership {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Throws on text that is not JSON, so it serves only for files still in their shipped state. The
// stream is a temporary and is closed on return, which lets the caller write the same path again.
json read(const fs::path& p) { return json::parse(std::ifstream(p)); }

TEST(GameData, ShippedAssetsHoldTheCatalogueTheGameIndexes) {
  auto data = load_game_data(DEALERSHIP_SOURCE_ASSETS);
  ASSERT_TRUE(data.value) << data.error;
  const auto& cars = data.value->catalogue.totallCarList;
  // The seller check below needs cars 14 to 16 to exist. Parts of the table go further and count
  // on exactly 17 cars, such as the "(17)" and "(0 to 16)" in their error lines, so adding a car
  // means updating those too.
  ASSERT_GE(cars.size(), 17u);
  // The two lists are parallel: entry i of the town describes car i of the catalogue. The loop
  // below indexes both with one counter, so unequal lengths must end the test here.
  ASSERT_EQ(data.value->town.cars.size(), cars.size());
  int kinds[3] = {};
  for (std::size_t i = 0; i < cars.size(); ++i) {
    const TownCarDef& t = data.value->town.cars[i];
    // The kind is used directly as an index into three counters. That stays in bounds because
    // loading refuses a kind outside 0 to 2, as the bad_kind case shows.
    ++kinds[static_cast<int>(t.auctionCar)];
    EXPECT_EQ(t.hasSeller, i < 14 || i > 16) << "no seller offers cars 14 to 16: " << t.name;
  }
  for (int k : kinds) EXPECT_GT(k, 0) << "some cars of each kind";
  // `at` throws on an empty list, so a town without offices or slots fails the test rather than
  // reading past the end.
  EXPECT_EQ(data.value->town.offices.at(0).slots.at(0).saveSlot, "Slot0");
}

// One way to damage the data and the answer it must get. The members are filled by position in the
// table, so their order here is the order of each row.
struct BrokenCase {
  // Also used as the test's name, so it must be unique and hold only letters, digits and
  // underscores. The name "bad_json" has a meaning of its own in `write_broken_copy`, and the
  // binary test picks its cases by name.
  const char* what;
  const char* file;                          // "cars.json" or "town.json"
  std::function<void(json&)> mutate;         // empty: delete the file
  // The whole line, compared for equality, so a change of wording in the loader has to be repeated
  // here.
  const char* error;
  // Test output names the case, not its bytes.
  friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.what; }
};

// Copies the shipped data into `dir` and breaks it as the case says.
void write_broken_copy(const fs::path& dir, const BrokenCase& c) {
  fs::create_directories(dir);
  // All the files are copied, not just the one to be damaged, so that the case's own fault is the
  // only one. A required file left off this list would be reported as missing and could hide the
  // error under test.
  for (const char* f : {"cars.json", "town.json", "town_world.json", "driving.json", "town_graphs.json", "workshop.json"}) {
    fs::copy_file(fs::path(DEALERSHIP_SOURCE_ASSETS) / f, dir / f);
  }
  // An empty `std::function` tests as false; the rows that write `{}` for the edit end up here and
  // lose their file.
  if (!c.mutate) {
    fs::remove(dir / c.file);
  } else if (std::string(c.what) == "bad_json") {
    // Text that is not JSON cannot come from editing a parsed document, so this case is known by
    // its name and writes an array that is never closed. Its row still carries an edit that does
    // nothing, because an empty one would delete the file instead.
    std::ofstream(dir / c.file) << "{ \"totallCarList\": [";
  } else {
    // The document is fully in memory before the stream below truncates the same file.
    json doc = read(dir / c.file);
    c.mutate(doc);
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // loader then sees the complete file.
    std::ofstream(dir / c.file) << doc.dump();
  }
}

// Carries no state; it only gives the test below its parameter, one table row per run.
class BrokenAssets : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenAssets, StopStartUpWithTheExactLineAndRegisterNothing) {
  const BrokenCase& c = GetParam();
  // A fresh folder each run: several builds of the suite may run side by side.
  store_test::TempDir tmp;
  // The folder must be called "assets": the expected lines begin with that name and not with the
  // temporary path above it.
  const fs::path dir = tmp.path() / "assets";
  write_broken_copy(dir, c);
  // The refusal is expected, so the world's log is kept from echoing into the test output.
  World world(WorldConfig{.echo_log = false});
  const SceneSetup setup = register_game_scenes(world, dir);
  EXPECT_FALSE(setup.ok);
  EXPECT_EQ(setup.error, c.error);
  // A failed setup must not leave a scene behind that could still be entered.
  EXPECT_FALSE(world.has_scene("Town"));
}

// The return type is spelled out because a plain `auto` would return a copy of the car, and the
// edits made through it would never reach the document.
auto car0 = [](json& d) -> json& { return d["totallCarList"][0]; };

// Each row makes a single edit, and the expected line gives the file, the path to the entry and
// the reason. Numbers sit on or just past a limit where one matters: whole prices end at 16777215,
// which is 2^24 - 1, because from 2^24 on a float no longer holds every integer, so 16777216 is
// refused. Key names also clash when the game forms them: "Slot2" plus "_EquippedCarID" meets the
// name given to cars[5], and the line then points to the slot, not to the edited car. Rows quote
// shipped names such as 'VantorSableBuy', so renaming those breaks them.
const BrokenCase kBrokenCases[] = {
    BrokenCase{"missing_file", "cars.json", {}, "assets/cars.json: cannot be read"},
    BrokenCase{"bad_json", "town.json", [](json&) {}, "assets/town.json: not valid JSON"},
    BrokenCase{"short_bids", "cars.json", [](json& d) { d["totallCarList"][3]["bidPrice"] = {1, 2, 3}; },
               "assets/cars.json: totallCarList[3].bidPrice: needs at least 4 entries"},
    BrokenCase{"short_lines", "cars.json",
               [](json& d) { car0(d)["communiCation"].erase(car0(d)["communiCation"].begin()); },
               "assets/cars.json: totallCarList[0].communiCation: needs at least 8 entries"},
    BrokenCase{"missing_field", "cars.json", [](json& d) { d["totallCarList"][5].erase("prise"); },
               "assets/cars.json: totallCarList[5].prise: missing"},
    BrokenCase{"wrong_type", "cars.json", [](json& d) { car0(d)["carName"] = 7; },
               "assets/cars.json: totallCarList[0].carName: expected a string"},
    BrokenCase{"bid_not_int", "cars.json", [](json& d) { car0(d)["bidPrice"][2] = "x"; },
               "assets/cars.json: totallCarList[0].bidPrice[2]: expected an integer"},
    BrokenCase{"percent_range", "cars.json", [](json& d) { car0(d)["firstTimePercentageValue"] = 120; },
               "assets/cars.json: totallCarList[0].firstTimePercentageValue: must be between 0 and 100"},
    BrokenCase{"video_percent_range", "cars.json", [](json& d) { car0(d)["videoNegotiationValue"] = -5; },
               "assets/cars.json: totallCarList[0].videoNegotiationValue: must be between 0 and 100"},
    BrokenCase{"negative_price", "cars.json", [](json& d) { car0(d)["prise"] = -1; },
               "assets/cars.json: totallCarList[0].prise: must be between 1 and 16777215"},
    BrokenCase{"price_past_exact_floats", "cars.json", [](json& d) { car0(d)["prise"] = 16777216; },
               "assets/cars.json: totallCarList[0].prise: must be between 1 and 16777215"},
    BrokenCase{"dup_key", "cars.json",
               [](json& d) { d["totallCarList"][2]["saveCarBuy"] = car0(d)["saveCarBuy"]; },
               "assets/cars.json: totallCarList[2].saveCarBuy: key name 'VantorSableBuy' is also used at "
               "cars.json totallCarList[0].saveCarBuy"},
    BrokenCase{"dup_across_files", "town.json",
               [](json& d) { d["cars"][1]["saleOutSave"] = "VantorSableBuy"; },
               "assets/town.json: cars[1].saleOutSave: key name 'VantorSableBuy' is also used at "
               "cars.json totallCarList[0].saveCarBuy"},
    BrokenCase{"dup_slot", "town.json",
               [](json& d) { d["offices"][1]["slots"][0]["saveSlot"] = "Slot1"; },
               "assets/town.json: offices[1].slots[0].saveSlot: key name 'Slot1' is also used at "
               "town.json offices[0].slots[1].saveSlot"},
    BrokenCase{"dup_car_name", "town.json", [](json& d) { d["cars"][4]["name"] = d["cars"][3]["name"]; },
               "assets/town.json: cars[4].name: key name 'HaldenGT' is also used at town.json cars[3].name"},
    BrokenCase{"car_count", "town.json", [](json& d) { d["cars"].erase(d["cars"].size() - 1); },
               "assets/town.json: cars: needs one entry per car of cars.json (17)"},
    BrokenCase{"bad_kind", "town.json", [](json& d) { d["cars"][0]["auctionCar"] = 3; },
               "assets/town.json: cars[0].auctionCar: must be between 0 and 2"},
    BrokenCase{"one_office", "town.json", [](json& d) { d["offices"].erase(1); },
               "assets/town.json: offices: needs at least 2 entries"},
    BrokenCase{"no_town_world", "town_world.json", {}, "assets/town_world.json: cannot be read"},
    BrokenCase{"no_town_graphs", "town_graphs.json", {}, "assets/town_graphs.json: cannot be read"},
    BrokenCase{"bad_paint", "town.json", [](json& d) { d["cars"][2]["paint"] = {0.5, 1.2, 0.0}; },
               "assets/town.json: cars[2].paint: each of red, green and blue must be within 0 and 1"},
    BrokenCase{"bad_pose", "town.json", [](json& d) { d["repairShop"]["position"] = {1, 2}; },
               "assets/town.json: repairShop.position: expected [x, y, z]"},
    BrokenCase{"flat_area", "town.json", [](json& d) { d["auctionStart"]["size"] = {10, 0, 8}; },
               "assets/town.json: auctionStart.size: every extent must be above 0 and at most 10000 metres"},
    BrokenCase{"endless_area", "town.json", [](json& d) { d["ground"]["size"][0] = 20000; },
               "assets/town.json: ground.size: every extent must be above 0 and at most 10000 metres"},
    BrokenCase{"area_without_size", "town.json", [](json& d) { d["outRepairArea"].erase("size"); },
               "assets/town.json: outRepairArea.size: missing"},
    BrokenCase{"no_ground", "town.json", [](json& d) { d.erase("ground"); }, "assets/town.json: ground: missing"},
    BrokenCase{"no_auction", "town.json", [](json& d) { d.erase("auction"); }, "assets/town.json: auction: missing"},
    BrokenCase{"auction_lot_not_a_car", "town.json", [](json& d) { d["auction"]["lineUps"][1][2] = 17; },
               "assets/town.json: auction.lineUps[1][2]: is not a catalogue index (0 to 16)"},
    BrokenCase{"auction_short_line_up", "town.json", [](json& d) { d["auction"]["lineUps"][0].erase(2); },
               "assets/town.json: auction.lineUps[0]: needs exactly 3 catalogue indices"},
    BrokenCase{"auction_no_bidders", "town.json", [](json& d) { d["auction"]["bidders"] = json::array(); },
               "assets/town.json: auction.bidders: needs at least 1 entries"},
    BrokenCase{"auction_bid_of_nothing", "town.json", [](json& d) { d["auction"]["bidders"][2]["amounts"][1] = 0; },
               "assets/town.json: auction.bidders[2].amounts[1]: must be above 0 and at most the price limit"},
    BrokenCase{"auction_wait_backwards", "town.json", [](json& d) { d["auction"]["bidWaitMin"] = 6.0; },
               "assets/town.json: auction.bidWaitMin: must not be above bidWaitMax"},
    BrokenCase{"auction_negative_fee", "town.json", [](json& d) { d["auction"]["entryFee"] = -1; },
               "assets/town.json: auction.entryFee: must be between 0 and 16777215"},
    BrokenCase{"auction_two_gates", "town.json", [](json& d) { d["auction"]["gates"].erase(0); },
               "assets/town.json: auction.gates: needs at least 3 entries"},
    // Numbers a float cannot hold, or a point no search can measure, never reach the town.
    BrokenCase{"infinite_buy_point", "town.json", [](json& d) { d["cars"][0]["buyPoint"]["position"] = {1e308, 0, 0}; },
               "assets/town.json: cars[0].buyPoint.position[0]: out of range for a float"},
    BrokenCase{"far_slot_pose", "town.json",
               [](json& d) { d["offices"][0]["slots"][1]["pose"]["position"] = {0, 0, 1e30}; },
               "assets/town.json: offices[0].slots[1].pose.position[2]: must be between -100000 and 100000"},
    BrokenCase{"huge_yaw", "town_world.json", [](json& d) { d["pieces"][0]["yaw"] = 1e39; },
               "assets/town_world.json: pieces[0].yaw: out of range for a float"},
    // Two cars under one damage id would share one damage record.
    BrokenCase{"shared_damage_id", "workshop.json",
               [](json& d) { d["damage"]["cars"] = {{{"name", "HaldenGT"}, {"carID", "VantorSable"}}}; },
               "assets/workshop.json: damage.cars: the damage id 'VantorSable' of HaldenGT is also VantorSable's"},
    BrokenCase{"damage_id_of_no_car", "workshop.json",
               [](json& d) { d["damage"]["cars"] = {{{"name", "Nobody"}, {"carID", "X"}}}; },
               "assets/workshop.json: damage.cars[0].name: 'Nobody' is no car of town.json"},
    BrokenCase{"empty_damage_id", "workshop.json",
               [](json& d) { d["damage"]["cars"] = {{{"name", "HaldenGT"}, {"carID", ""}}}; },
               "assets/workshop.json: damage.cars[0].carID: must not be empty"},
    BrokenCase{"damage_layer_out_of_range", "workshop.json", [](json& d) { d["damage"]["damageLayers"] = {0, 32}; },
               "assets/workshop.json: damage.damageLayers[1]: must be between 0 and 31"},
    BrokenCase{"pose_yaw", "town.json", [](json& d) { d["auctionStart"]["yaw"] = 720; },
               "assets/town.json: auctionStart.yaw: must be between -360 and 360"},
    BrokenCase{"market_value_past_exact_floats", "town.json", [](json& d) { d["cars"][3]["markeatvalue"] = 2147483648.0; },
               "assets/town.json: cars[3].markeatvalue: must be between 0 and 16777215"},
    BrokenCase{"huge_damage_value", "cars.json", [](json& d) { car0(d)["fullDemadgeValue"] = 1e300; },
               "assets/cars.json: totallCarList[0].fullDemadgeValue: out of range for a float"},
    BrokenCase{"bid_past_exact_floats", "cars.json", [](json& d) { car0(d)["bidPrice"][1] = 2147483647; },
               "assets/cars.json: totallCarList[0].bidPrice[1]: must be between 1 and 16777215"},
    BrokenCase{"infinite_offer_percentage", "town.json", [](json& d) { d["sale"]["npcPercentageValue"][1][0] = 1e300; },
               "assets/town.json: sale.npcPercentageValue[1][0]: out of range for a float"},
    // A key name of the data is none of the game's own keys, nor one the game forms.
    BrokenCase{"price_key_is_coins", "cars.json", [](json& d) { car0(d)["carBuyPrise"] = "Coins"; },
               "assets/cars.json: totallCarList[0].carBuyPrise: key name 'Coins' is one of the game's own keys"},
    BrokenCase{"flag_key_is_a_setting", "cars.json", [](json& d) { d["totallCarList"][6]["negitionSave"] = "SetQuality"; },
               "assets/cars.json: totallCarList[6].negitionSave: key name 'SetQuality' is one of the game's own keys"},
    BrokenCase{"town_key_is_a_task_flag", "town.json", [](json& d) { d["cars"][2]["saleOutSave"] = "Sellcarrdailytask"; },
               "assets/town.json: cars[2].saleOutSave: key name 'Sellcarrdailytask' is one of the game's own keys"},
    BrokenCase{"slot_key_is_coins", "town.json", [](json& d) { d["offices"][1]["slots"][0]["saveSlot"] = "Coins"; },
               "assets/town.json: offices[1].slots[0].saveSlot: key name 'Coins' is one of the game's own keys"},
    BrokenCase{"price_key_is_another_cars_asking_price", "cars.json",
               [](json& d) { d["totallCarList"][1]["carBuyPrise"] = "VantorSableOnSalePrise"; },
               "assets/cars.json: totallCarList[1].carBuyPrise: key name 'VantorSableOnSalePrise' is also used at "
               "cars.json totallCarList[0] (as finalPutOnSale + \"Prise\")"},
    BrokenCase{"market_key_is_a_slot_of_a_car", "town.json",
               [](json& d) { d["cars"][5]["markeatvleustring"] = "Slot2_EquippedCarID"; },
               "assets/town.json: offices[0].slots[2].saveSlot (as saveSlot + \"_EquippedCarID\"): key name "
               "'Slot2_EquippedCarID' is also used at town.json cars[5].markeatvleustring"},
    BrokenCase{"no_edge", "town.json", [](json& d) { d.erase("edge"); }, "assets/town.json: edge: missing"},
    BrokenCase{"slot_outside_edge", "town.json",
               [](json& d) { d["offices"][1]["slots"][3]["pose"]["position"] = {400, 0, 0}; },
               "assets/town.json: offices[1].slots[3].pose: lies outside the town's edge"},
    BrokenCase{"bus_stop_outside_edge", "town.json",
               [](json& d) { d["characterTelePortPoint"][4]["position"] = {106, 0, -90}; },
               "assets/town.json: characterTelePortPoint[4]: lies outside the town's edge"},
    BrokenCase{"two_workshop_bays", "town.json", [](json& d) { d["workshopBays"].erase(2); },
               "assets/town.json: workshopBays: needs at least 3 entries"},
    BrokenCase{"bay_key_is_a_car_key", "town.json", [](json& d) { d["workshopBays"][1]["garageSlotFill"] = "CorvaneRidgeGarageSlot"; },
               "assets/town.json: workshopBays[1].garageSlotFill: key name 'CorvaneRidgeGarageSlot' is also used at cars.json totallCarList[1].garageSlot"},
    BrokenCase{"four_bus_stops", "town.json", [](json& d) { d["characterTelePortPoint"].erase(4); },
               "assets/town.json: characterTelePortPoint: needs at least 5 entries"},
    BrokenCase{"bus_stop_not_a_pose", "town.json", [](json& d) { d["characterTelePortPoint"][2] = 3; },
               "assets/town.json: characterTelePortPoint[2]: expected an object"}
};

// The last argument names each test after its row in place of a running number, so a failure or a
// filter shows the case, and reordering the table renames nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenAssets, ::testing::ValuesIn(kBrokenCases),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.what); });

// What a player sees: the game itself refuses broken data with the one line and exit 1.
TEST(BrokenAssetsBinary, TheGameStopsWithTheErrorLineOnStderrAndExitOne) {
  // A small choice from the table, as each entry starts a process: a file that is gone, one that
  // does not parse, a list that is too short, a key used twice and two files that disagree on the
  // number of cars.
  for (std::string_view what : {"missing_file", "bad_json", "short_bids", "dup_slot", "car_count"}) {
    // `what` is a `string_view`, so the comparison is by characters; two `const char*` would be
    // compared by address.
    const auto c = std::find_if(std::begin(kBrokenCases), std::end(kBrokenCases),
                                [&](const BrokenCase& b) { return b.what == what; });
    // Guards the `*c` below: a case renamed in the table but not in the list above would otherwise
    // dereference the end of the array.
    ASSERT_NE(c, std::end(kBrokenCases)) << what;
    store_test::TempDir dir;
    // Assets and saves get separate folders under one temporary directory, so a run neither sees
    // an earlier save nor leaves one behind.
    write_broken_copy(dir.path() / "assets", *c);
    const fixtures::GameRun run =
        fixtures::run_game(dir, "--headless --script - --assets " + fixtures::quoted((dir.path() / "assets").string()) +
                                    " --save-dir " + fixtures::quoted((dir.path() / "save").string()),
                           "expect scene == Town\n");
    EXPECT_EQ(run.exit_code, 1) << what;
    // Equality, not a search: the error line with its prefix and one newline must be all that
    // reaches stderr, so an extra warning would fail this too.
    EXPECT_EQ(run.err, "error: " + std::string(c->error) + "\n") << what;
    EXPECT_EQ(run.out, "") << what << ": no script line runs on a half-built game";
  }
}

}  // namespace
}  // namespace dealership
