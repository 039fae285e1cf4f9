// What assets/cars.json and assets/town.json hold, as definition structs, and their
// loaders.
//
// Offers: TownDef (offices and slots, cars in the town with their key names and
// points, the named areas with their trigger volumes), load_car_catalogue, load_town, load_game_data (both files
// plus the checks across them: one town car per catalogue entry, every key name unique).
// Each loader returns the first problem as "assets/<file>: <json path>: <reason>".
// Does not offer: building objects (scenes/town_scene.h).
#pragma once

#include <filesystem>
#include <rapidjson/fwd.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/car_data.h"
#include "platform/math.h"

namespace dealership {

struct PoseDef {
  Vec3 position{};     // metres
  float yaw = 0.0f;    // degrees about +Y
};

// A trigger volume of the town: a box of `size` standing on its pose (its foot at the
// pose's position, turned by the pose's yaw).
struct AreaDef {
  PoseDef pose;
  Vec3 size{1.0f, 1.0f, 1.0f};   // metres, full extents, each above 0
};

struct WorkshopBayDef {
  AreaDef area;
  std::string garageSlotFill;   // the key set to 1 whenever a car parks there
};

struct SlotDef {
  std::string saveSlot;     // the slot's key, "Slot0"...
  PoseDef pose;
};

struct OfficeDef {
  std::string name;         // object name of the office
  PoseDef entrance;         // where its customers arrive
  std::vector<SlotDef> slots;
};

struct TownCarDef {
  std::string name;                 // unique object name; some keys are formed from it
  CarModel carmodel = CarModel::normal;
  AuctioCar auctionCar = AuctioCar::normal;
  float markeatvalue = 0.0f;        // coins: first market value
  std::string markeatvleustring, saleOutSave;
  std::string positionx, postiony, poistionz, rotationx, rotationy, rotationz;
  PoseDef firstSpawn;               // the car's place at its seller
  PoseDef buyPoint;                 // where the player meets the seller
  bool hasSeller = true;            // a seller stands at the buy point
  Vec3 paint{0.5f, 0.5f, 0.5f};     // factory body colour, RGB 0..1
};

// The sale conversation's scene data.
struct SaleDef {
  std::vector<std::vector<float>> npcPercentageValue;   // [0] first offers, [1] raises; percent, non-empty
  std::vector<std::string> carSaleBarnaningText;         // the five sale lines
  std::vector<std::string> customers;                    // customer figure names, at least one
};

// The day clock's scene data.
struct DaysDef {
  float auctionStartTime = 300.0f;   // seconds: the auction countdown of a new game
  float interactDistance = 5.0f;     // metres the walking camera's look reaches a door
  PoseDef officeDoor;                // the first office's door, foot at the front face
  Vec3 officeDoorSize{1.4f, 2.4f, 0.2f};   // metres
};
struct AuctionDef;   // scenes/auction_data.h

struct TownDef {
  int nextOfficeBuyAmunt = 0;       // coins: price of the second office
  std::vector<OfficeDef> offices;   // exactly two: office1, office2
  std::vector<TownCarDef> cars;     // one per catalogue entry, same order
  // The tagged areas cars react to ("RepairShop", "Outrepairarea", "GarageExitPoint",
  // "AuctionStart", and "Ground", the fall-off area below the town).
  AreaDef repairShop, outRepairArea, garageExitPoint, auctionStart, ground;
  PoseDef liftAnchor;
  std::vector<WorkshopBayDef> workshopBays;   // exactly three, each with its own trigger
  // The town's bounds: fences of its height stand on its sides; a walker found outside
  // goes back to the nearest bus stop, a driven car to the nearest road waypoint.
  AreaDef edge;
  // The bus stops by index: the neighbourhood, the office, the customization place, a
  // further stop, the auction.
  std::vector<PoseDef> characterTelePortPoint;
  SaleDef sale;
  DaysDef days;
  std::shared_ptr<const AuctionDef> auction;   // the auction hall ("auction")
};

struct TownWorldDef;    // scenes/town_world_data.h
struct DrivingDef;      // scenes/driving_data.h
struct TownGraphsDef;   // scenes/town_graphs_data.h
struct WorkshopDef;     // scenes/workshop_data.h

struct GameData {
  GameConstaints catalogue;
  TownDef town;
  std::shared_ptr<const TownWorldDef> townWorld;   // assets/town_world.json
  std::shared_ptr<const DrivingDef> driving;   // assets/driving.json
  std::shared_ptr<const TownGraphsDef> townGraphs; // assets/town_graphs.json
  std::shared_ptr<const WorkshopDef> workshop;     // assets/workshop.json
};

inline constexpr int kFirstOfficeSlots = 3;   // "Slot0".."Slot2" are open at first run
inline constexpr std::size_t kBusStops = 5;

// Whether `point` lies inside the edge's footprint (seen from above, its yaw undone).
bool inside_edge(const AreaDef& edge, Vec3 point);

// A named point of town.json ("offices[0].slots[1].pose") and where it is.
struct TownPoint {
  std::string where;
  Vec3 at;
};
// The points cars and walkers go to: office entrances, slots, each car's spawn and buy
// point, the four areas and the bus stops.
std::vector<TownPoint> town_points(const TownDef& town);

template <class T>
struct Loaded {
  std::optional<T> value;
  std::string error;    // "assets/<file>: <path>: <reason>" when value is empty
};

class JsonFields;
// Reads the "sale" section of town.json into `sale` (errors into `f`).
void read_sale(JsonFields& f, const rapidjson::Value& doc, SaleDef& sale);
// Reads the "days" section of town.json into `days` (errors into `f`).
void read_days(JsonFields& f, const rapidjson::Value& doc, DaysDef& days);

Loaded<GameConstaints> load_car_catalogue(const std::filesystem::path& file);
Loaded<TownDef> load_town(const std::filesystem::path& file);
Loaded<GameData> load_game_data(const std::filesystem::path& assets_dir);

}  // namespace dealership
