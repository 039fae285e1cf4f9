// The buying screens of the town: the offer button at a seller, the car sheet with
// its details, chat feed, inspection part (with its bars), buy view and offer view, and the
// calculator panel; the sellers' buy points are wired to the conversation.
#pragma once

namespace dealership {

class PurchaseFlow;
class World;

// Builds the panels under the town's "Canvas" and fills the buying flow's objects (and
// GameManager's shared putSaleBtn); the buttons call the flow under GameManager's name.
void build_purchase_panels(World& world, PurchaseFlow& purchase);

}  // namespace dealership
