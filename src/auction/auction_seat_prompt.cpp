/*
 * Shows the seat panel while the walking character stands in the area and keeps its button and two
 * lines in step with the hall. Entering sets a flag that makes each update ask AuctionFlow again
 * whether the seat is offered; leaving clears it and hides the panel. Other objects crossing the
 * area are ignored by their tag.
 */
#include "auction/auction_seat_prompt.h"

#include "auction/auction_flow.h"
#include "core/game_manager.h"
#include "platform/scene/world.h"
#include "platform/ui/widgets.h"

namespace dealership {

void AuctionSeatPrompt::on_trigger_enter(GameObject& other) {
  if (other.tag != "Character" || !GameManager::instance) return;
  AuctionFlow* flow = GameManager::instance->flow<AuctionFlow>();
  if (!flow || !flow->auctionBack) return;   // seated: the hall's own panels are up
  inside_ = true;
  world().set_active(flow->auctionSitPanel, true);
  refresh();
}

void AuctionSeatPrompt::on_trigger_exit(GameObject& other) {
  if (other.tag != "Character" || !GameManager::instance) return;
  // Cleared before the flow is looked up, so the polling stops even when none is found.
  inside_ = false;
  if (AuctionFlow* flow = GameManager::instance->flow<AuctionFlow>()) world().set_active(flow->auctionSitPanel, false);
}

// The hall may open or close while the player stands there.
void AuctionSeatPrompt::update() {
  if (inside_) refresh();
}

void AuctionSeatPrompt::refresh() {
  AuctionFlow* flow = GameManager::instance ? GameManager::instance->flow<AuctionFlow>() : nullptr;
  if (!flow) return;
  const bool offered = flow->seat_offered();
  if (Button* sit = world().component<Button>(flow->auctionSitBtn)) sit->interactable = offered;
  world().set_active(openLine, offered);
  world().set_active(closedLine, !offered);
}

void AuctionSeatPrompt::describe(Describe<AuctionSeatPrompt>& d) { d.ref(MEMBER(openLine)).ref(MEMBER(closedLine)); }

}  // namespace dealership
