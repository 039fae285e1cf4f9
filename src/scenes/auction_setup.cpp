#include "scenes/auction_setup.h"

#include "auction/auction_week_timer.h"
#include "core/game_manager.h"
#include "platform/scene/world.h"
#include "scenes/auction_data.h"
#include "scenes/ui_builder.h"

namespace dealership {
namespace {

// The countdown sits in the HUD between the office label and the pause button; while
// the hall is open the "Auction open" label takes its place.
void build_week_countdown(UiBuilder& ui, ObjectId hud, GameManager& gm, const AuctionDef& def) {
  AuctionWeekTimer& timer = gm.object().add_component<AuctionWeekTimer>();
  timer.totalSeconds = def.totalSeconds;
  timer.time = def.ticksPerSecond;
  GameObject& image = ui.group("auctiontimeImage", hud, 310, 0, 245, 60);
  ui.label("auctionTimeCaption", image.id(), 0, 10, 110, "Next auction");
  timer.text = ui.label("auctionWeekTimerText", image.id(), 110, 10, 135).object_id();
  timer.auctiontimeImage = image.id();
  Text& open = ui.label("auctionTExt", hud, 310, 10, 245, "Auction open");
  open.object().set_active(false);
  gm.auctionTExt = open.object_id();
}

}  // namespace

void build_auction(World& world, ObjectId root, GameManager& gm, const AuctionDef& def) {
  UiBuilder ui{world, gm.object_id(), "GameManager", {}};
  const ObjectId hud = world.find_path("Town/Canvas/HUD")->id();
  build_week_countdown(ui, hud, gm, def);
  (void)root;
}

}  // namespace dealership
