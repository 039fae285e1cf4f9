#include "scenes/town_layers.h"

#include <algorithm>
#include <array>

#include "platform/scene/world.h"
#include "platform/ui/widgets.h"

namespace dealership {
namespace {

constexpr auto kStacking = std::to_array<std::string_view>({
    // Sheets: what the player works in, over the HUD and the controls.
    "CustomizationPanel", "repairPersonPanel", "repairBigPanel", "repairsmallPanel", "auctioncarMovePanel", "buyTruckTwocarPanel", "directTwocarPanel",
    "afterBUyCarwithTaturial", "SalePricePanel", "SaleTalkPanel", "SaleBarginPanel", "saleoutcarPanel",
    "carBuyPanel", "calCulator", "auctionSitPanel", "auctionBidingPanel", "auctionBackPanel",
    // The day's panels: the naming, its hint, the morning's notice, the sleep panel.
    "inputfieldPanelOn", "Gototheofficepanel", "auctiondayStartPanel", "sleepPanel",
    // The tow's and the sleep's fade covers the view and the sheets, not the pause menu
    // or an alert; the wake-up card comes over it.
    "fadeInImage", "timeline", "PausePanel",
    // Alerts: over everything, each over the one it answers (the office offer over the
    // no-slot notice, the not-enough-coins alert over the offer it refuses, the refused
    // tow's notice over the fade of the tow under way).
    "noSlotAvailbePanel", "newOfficeAlert", "noCarAvailbleForAuctionPanel", "notEnoughCoinsAlert", "towRefusedAlert", "gameOver",
    "sleepPanel1", "auctionStartAlert",
});

}  // namespace

std::span<const std::string_view> town_stacking() { return kStacking; }

void assign_layers(World& world, ObjectId canvas) {
  for (ObjectId id : world.get(canvas).children()) {
    GameObject& panel = world.get(id);
    RectTransform* rect = panel.get_component<RectTransform>();
    const auto at = std::ranges::find(kStacking, panel.name);
    if (rect && at != kStacking.end()) rect->layer = static_cast<int>(at - kStacking.begin()) + 1;
  }
}

}  // namespace dealership
