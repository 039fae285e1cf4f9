/*
 * Builds the selling screens and hands the SaleFlow the ids of the widgets it has to update.
 * build_sale_panels first copies the sale data into the flow, registers a template for each
 * customer figure and places the office entrances, then builds the price, talk, bargaining and
 * sold panels. Control runs back the other way through the small helpers: buttons call operations
 * by name on the flow's object, and sliders call a SaleFlow method directly. The panels are laid
 * out by fixed coordinates, so captions and their figures match only as long as both keep the same
 * rows.
 */
#include "scenes/sale_panels.h"

#include "core/sound_manager.h"
#include "platform/anim/animator.h"
#include "platform/nav/nav_agent.h"
#include "platform/packages/particles/particle_burst.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "platform/ui/widgets.h"
#include "scenes/ui_builder.h"
#include "scenes/town_data.h"
#include "trade/auto_scroll.h"
#include "trade/purchaser_ai.h"
#include "trade/sale_flow.h"

namespace dealership {
namespace {

constexpr float kFigureRadius = 0.35f;   // metres
constexpr float kFigureHeight = 1.8f;
// The price panels' two columns: a caption, then its figure.
constexpr float kCaptionX[2] = {20, 320};
// Both columns leave 140 for the caption (160 - 20 and 460 - 320), which lets captions() use one
// width. The right figure ends at 590, just inside a panel 600 wide.
constexpr float kValueX[2] = {160, 460};
constexpr float kValueWidth = 130;

// Captions of a panel's two columns of figures, row by row, left then right.
void captions(UiBuilder& ui, ObjectId parent, std::initializer_list<const char*> texts) {
  int i = 0;
  for (const char* text : texts) {
    // Even indexes go left and odd ones right, with a new row every 40. Index 3 lands at x 320, y
    // 60; the figure beside it must be given the same y by hand.
    const float x = kCaptionX[i % 2], y = 20.0f + 40.0f * static_cast<float>(i / 2);
    std::string name(text);
    // Spaces are dropped for the object's name only: "Top price" is shown as written and named
    // "ToppriceCaption".
    std::erase(name, ' ');
    ui.label(name + "Caption", parent, x, y, kValueX[0] - kCaptionX[0], text);
    ++i;
  }
}

// A button calling GameManager's operations in order; hidden when `shown` is false.
ObjectId button(UiBuilder& ui, const std::string& name, ObjectId parent, float x, float y, const std::string& caption,
                std::initializer_list<const char*> ops, bool shown = true) {
  Button& b = ui.button(name, parent, x, y, caption);
  // Each operation is one more binding on the same button, so the order of the list is the order
  // in which they are added.
  for (const char* op : ops) ui.calls(b, op);
  b.object().set_active(shown);
  return b.object_id();
}

// A 0..100 slider whose every change calls `op` of the sale flow.
ObjectId slider(UiBuilder& ui, const std::string& name, ObjectId parent, float y, void (SaleFlow::*op)()) {
  GameObject& o = ui.group(name, parent, 20, y, 560, 24);
  Slider& s = o.add_component<Slider>();
  s.min_value = 0.0f;
  s.max_value = 100.0f;
  // The start value is set without notice and before the listener exists, so building the slider
  // does not call the flow.
  s.set_value_silently(100.0f);
  World* world = &ui.w;
  // The listener keeps the world's pointer and the flow's id, not `ui`, because the builder is a
  // local of build_sale_panels and is gone when the player moves the slider.
  const ObjectId flow = ui.target;
  s.on_value_changed.add_listener([world, flow, op](float) {
    // The flow is looked up on each change and skipped if it is gone. The new value is not passed
    // on, so `op` has to read the slider itself.
    if (SaleFlow* sale = world->component<SaleFlow>(flow)) (sale->*op)();
  });
  // Left asks more (the profit grows as the slider falls); right makes a sale likelier.
  ui.slider_ends(name, parent, 20, y + 26, 560, "\u00AB Higher price", "Likelier sale \u00BB");
  return o.id();
}

void register_customers(World& world, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    // The name is captured by copy, as the template is used long after this loop and must not
    // depend on the caller's list.
    world.register_template(name, [name](World& w, ObjectId parent) {
      GameObject& figure = w.create(name, parent);
      // Woken only once placed, so it remembers where it appeared.
      figure.set_active(false);
      figure.tag = "Customer";
      figure.add_component<Animator>().default_state = "Idle";
      // The figure faces its way itself (PurchaserAI), so the agent only moves it.
      figure.add_component<NavAgent>().update_rotation = false;
      // Kinematic and without gravity, so that forces and falling do not compete with the agent
      // for the figure's position.
      RigidBody& body = figure.add_component<RigidBody>();
      body.is_kinematic = true;
      body.use_gravity = false;
      CapsuleCollider& shape = figure.add_component<CapsuleCollider>();
      shape.radius = kFigureRadius;
      shape.height = kFigureHeight;
      // A capsule is centred on its middle; lifting it by 0.9, half of 1.8, puts its lower end at
      // the figure's origin.
      shape.center = {0.0f, kFigureHeight / 2.0f, 0.0f};
      figure.add_component<PurchaserAI>();
      // The figure is handed back inactive: the caller has to place it first and activate it
      // afterwards.
      return figure.id();
    });
  }
}

void build_price_panel(UiBuilder& ui, SaleFlow& sale, ObjectId canvas) {
  GameObject& p = ui.panel("SalePricePanel", canvas, 340, 120, 600, 460);
  const ObjectId id = p.id();
  sale.salePricePanel = id;
  // The order here decides which caption each figure below gets. originaprice1 stands beside
  // "Market value" and originaprice beside "Bought for", names that are easily swapped.
  captions(ui, id, {"Market value", "Top price", "Bought for", "Asking price", "Profit", "Sale chance"});
  sale.originaprice1 = ui.label("originaprice1", id, kValueX[0], 20, kValueWidth).object_id();
  sale.salerMaxValueText = ui.label("salerMaxValueText", id, kValueX[1], 20, kValueWidth).object_id();
  sale.originaprice = ui.label("originaprice", id, kValueX[0], 60, kValueWidth).object_id();
  sale.salePrise = ui.label("salePrise", id, kValueX[1], 60, kValueWidth).object_id();
  sale.expectedProfitText = ui.label("expectedProfitText", id, kValueX[0], 100, kValueWidth).object_id();
  sale.salePercentageText = ui.label("salePercentageText", id, kValueX[1], 100, kValueWidth).object_id();
  GameObject& gauge = make_ui_object(ui.w, "salePercentageImage", id, 20, 140, 560, 20);
  Image& fill = gauge.add_component<Image>();
  fill.filled = true;
  sale.salePercentageImage = gauge.id();
  sale.salePutValueSlider = slider(ui, "salePutValueSlider", id, 180, &SaleFlow::PriseSetForSaleCar);
  // Listing runs three operations; the loop below adds a further listener that hides the panel.
  // "Close" has no operations, so hiding is all it does.
  const ObjectId list = button(ui, "PutOnSaleBtn", id, 60, 380, "List for sale",
                                  {"PutOnSaleSet", "PutSaleforBagin", "SalePutSplineremove"});
  const ObjectId close = button(ui, "SalePricePanelClose", id, 380, 380, "Close", {});
  World* w = &ui.w;
  for (ObjectId b : {list, close}) {
    w->get(b).get_component<Button>()->on_click.add_listener([w, id] { w->get(id).set_active(false); });
  }
}

void build_talk(UiBuilder& ui, SaleFlow& sale, ObjectId canvas) {
  // In the action column along the right edge, each action its own row.
  sale.talkCustomerBtn = button(ui, "talkCustomerBtn", canvas, 1100, 200, "Talk", {"TalkToCustomer"}, false);

  GameObject& talk = ui.panel("SaleTalkPanel", canvas, 20, 80, 480, 560);
  sale.saleTalkPanel = talk.id();
  sale.scollerScript1 = make_chat_feed(ui.w, "SaleFeed", talk.id(), 10, 10, 460, 420).object_id();
  // These three share a row at x 10, 170 and 330 and start hidden, so their ids are kept for
  // showing them later. "Leave" starts visible and its id is not kept.
  sale.saleBarginBtn = button(ui, "saleBarginBtn", talk.id(), 10, 450, "Bargain", {"SallerBarginToBuyer"}, false);
  sale.sellCarBtn = button(ui, "SellCarBtn", talk.id(), 170, 450, "Sell", {"SellCar"}, false);
  sale.refuseCarBtn = button(ui, "RefuseCarBtn", talk.id(), 330, 450, "Refuse", {"RefuseCarBuyFroCustomer"}, false);
  button(ui, "CloseSaleTalkBtn", talk.id(), 170, 500, "Leave", {"CloseSaleTalk"});

  // Between the talk panel and the action column, above the buttons at the bottom.
  GameObject& bargain = ui.panel("SaleBarginPanel", canvas, 500, 180, 600, 320);
  // The numbers meet exactly: the talk panel ends at 20 + 480 = 500, and this one ends at 500 +
  // 600 = 1100, where the "Talk" button begins. Widening either one makes them overlap.
  const ObjectId id = bargain.id();
  sale.saleBarginPanel = id;
  // Five captions fill two rows and the left half of the third, so the place at the right of "Sale
  // chance" stays empty.
  captions(ui, id, {"Their offer", "Asking price", "You ask", "Extra", "Sale chance"});
  sale.NpcoriginValuetext = ui.label("NpcoriginValuetext", id, kValueX[0], 20, kValueWidth).object_id();
  sale.sallerOffetText = ui.label("sallerOffetText", id, kValueX[1], 20, kValueWidth).object_id();
  sale.npcOfferText = ui.label("npcOfferText", id, kValueX[0], 60, kValueWidth).object_id();
  sale.expectedProfitText1 = ui.label("expectedProfitText1", id, kValueX[1], 60, kValueWidth).object_id();
  sale.successRateforSaleText = ui.label("successRateforSaleText", id, kValueX[0], 100, kValueWidth).object_id();
  sale.negotiateNPcBargin = slider(ui, "negotiateNPcBargin", id, 150, &SaleFlow::NegotiationStartbuySaller);
  button(ui, "ProposeBtn", id, 60, 250, "Propose", {"PutSallerOtherValue"});
  button(ui, "CloseBarginBtn", id, 380, 250, "Back", {"CloseBargain"});
}

void build_sold(UiBuilder& ui, SaleFlow& sale, ObjectId canvas, ObjectId root) {
  GameObject& sold = ui.panel("saleoutcarPanel", canvas, 390, 200, 500, 240);
  sale.saleoutcarPanel = sold.id();
  // What happened and what to do next, around the price paid.
  ui.label("SoldTitle", sold.id(), 20, 16, 460, "Car sold!", 26.0f).alignment = 1;
  ui.label("SoldPaidCaption", sold.id(), 20, 56, 460, "Coins paid to you", 15.0f).alignment = 1;
  // Created with no text; the flow gets the label's id to write the price into.
  Text& paid = ui.label("saleOutPrice", sold.id(), 20, 80, 460, {}, 24.0f);
  paid.alignment = 1;
  sale.saleOutPrice = paid.object_id();
  ui.label("SoldNext", sold.id(), 20, 150, 460, "Its slot is free again: buy another car and list it to sell.", 15.0f)
      .alignment = 1;
  // The burst hangs on the scene's root rather than the canvas, and stays inactive until it is
  // wanted.
  GameObject& part = ui.w.create("SaleCelebration", root);
  part.add_component<ParticleBurst>();
  part.set_active(false);
  sale.part = part.id();
}

}  // namespace

void build_sale_panels(World& world, SaleFlow& sale, const GameData& data, ObjectId root, ObjectId canvas) {
  const SaleDef& def = data.town.sale;
  sale.customer = def.customers;
  sale.carSaleBarnaningText = def.carSaleBarnaningText;
  // Cleared first so that building again replaces the offer tables and does not append a second
  // set.
  sale.npcPercentageValue.clear();
  for (const std::vector<float>& table : def.npcPercentageValue) sale.npcPercentageValue.push_back({table});
  register_customers(world, def.customers);

  // Only the first two offices get an entrance point. With a single office, customerSapwnaPoint1
  // receives a default ObjectId and not a placed point.
  ObjectId entrances[2];
  for (std::size_t o = 0; o < data.town.offices.size() && o < 2; ++o) {
    const PoseDef& at = data.town.offices[o].entrance;
    GameObject& point = world.create(o == 0 ? "customerSapwnaPoint" : "customerSapwnaPoint1", root);
    point.set_position(at.position);
    point.set_euler_angles({0.0f, at.yaw, 0.0f});
    entrances[o] = point.id();
  }
  sale.customerSapwnaPoint = entrances[0];
  sale.customerSapwnaPoint1 = entrances[1];

  // The target must be the object that carries the SaleFlow, because slider() looks the component
  // up by this id.
  UiBuilder ui{world, sale.object_id(), "GameManager", {}};
  build_price_panel(ui, sale, canvas);
  build_talk(ui, sale, canvas);
  build_sold(ui, sale, canvas, root);
}

}  // namespace dealership
