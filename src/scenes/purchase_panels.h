// The buying screens of the town: the offer button at a seller, the car sheet with
// its details, chat feed, inspection part, buy view and offer view, and the
// calculator panel; the sellers' buy points are wired to the conversation.
#pragma once

namespace dealership {

class GameManager;
class World;

// Builds the panels under the town's "Canvas" and fills GameManager's purchase fields.
void build_purchase_panels(World& world, GameManager& gm);

}  // namespace dealership
