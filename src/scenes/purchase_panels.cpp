/*
 * Builds the panels for buying a car under the town's canvas and stores the ids of their objects
 * in the PurchaseFlow, which works on them through those fields. Clicks run named operations, most
 * of them on the GameManager's object, or small listeners that show and hide views. The sheet
 * holds the details, preview, chat and inspection, plus a buy view and an offer view on the same
 * rectangle, which Bargain and Back swap. The canvas, the car catalogue and the list of buy points
 * are read once during the build, so they must be filled before it.
 */
#include "scenes/purchase_panels.h"

#include <array>
#include <string>

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "garage/car_buy_ids.h"
#include "platform/anim/animator.h"
#include "platform/scene/world.h"
#include "platform/ui/widgets.h"
#include "scenes/ui_builder.h"
#include "trade/auto_scroll.h"
#include "trade/calculator.h"
#include "trade/inspection.h"
#include "trade/purchase_flow.h"

namespace dealership {
namespace {

constexpr float kRow = 34.0f;   // reference pixels per label row

// Driven by a table: each row pairs a caption and an object name with the PurchaseFlow field that
// receives the label's id. A new line of the sheet needs a table row, a larger array size and room
// below.
void build_sheet_details(UiBuilder& ui, PurchaseFlow& p, ObjectId sheet) {
  struct Row {
    const char* caption;
    const char* name;
    // A pointer to member: it names the field, and the loop applies it to p to store the id.
    ObjectId PurchaseFlow::*label;
  };
  const std::array<Row, 10> rows{{
      {"Car", "carNameText", &PurchaseFlow::carNameText},
      {"Drivetrain", "driveTrainText", &PurchaseFlow::driveTrainText},
      {"Body", "bodytypeText", &PurchaseFlow::bodytypeText},
      {"Interior", "interiorColorText", &PurchaseFlow::interiorColorText},
      {"Engine", "eingineText", &PurchaseFlow::eingineText},
      {"Fuel", "fuelTypeText", &PurchaseFlow::fuelTypeText},
      {"Transmission", "transmissionText", &PurchaseFlow::transmissionText},
      {"Market value", "markeatvalueText", &PurchaseFlow::markeatvalueText},
      {"Asking price", "purchasePriceText", &PurchaseFlow::purchasePriceText},
      {"Price", "purchasePriceText1", &PurchaseFlow::purchasePriceText1},
  }};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The tenth row starts at 20 + 34 * 9 = 326 and ends at 360, just above the inspection part at
    // 370, so an eleventh would run into it.
    const float y = 20.0f + kRow * static_cast<float>(i);
    ui.label(std::string(rows[i].name) + "Caption", sheet, 20, y, 160, rows[i].caption);
    p.*rows[i].label = ui.label(rows[i].name, sheet, 190, y, 380).object_id();
  }
}

// The sheet's inspection part: the prompt for the car, the button and two bars that
// fill while the car is inspected, each with its result line.
void build_inspection_part(UiBuilder& ui, PurchaseFlow& p, const GameConstaints& catalogue, ObjectId sheet) {
  World& w = ui.w;
  constexpr float kPartWidth = 560, kBarInset = 20, kBarWidth = kPartWidth - 2 * kBarInset;   // inside the part
  GameObject& part = ui.group("InspectionPanel", sheet, 20, 370, kPartWidth, 250, false);
  part.add_component<Image>().color = {0.1f, 0.1f, 0.12f, 0.9f};
  ObjectId bars[2];
  for (int i = 0; i < 2; ++i) {
    // The bars stand at y 40 and 100. The step of 60 leaves 30 for the bar and 30 for the result
    // line under it.
    GameObject& bar = make_ui_object(w, i ? "inspectionfillimage1" : "inspectionfillimage", part.id(), kBarInset,
                                     40.0f + 60.0f * i, kBarWidth, 30);
    Image& image = bar.add_component<Image>();
    image.filled = true;
    image.fill_amount = 0.0f;
    // Each bar names what it checks; its result line under it says what was found.
    Text& caption = bar.add_component<Text>();
    caption.text = i ? "Price check" : "Bodywork check";
    caption.alignment = 1;
    caption.font_size = 15.0f;
    // Both result lines have the same name and are told apart by their parent bar. They start
    // hidden, as there is no result yet.
    ui.label("InspectionResult", bar.id(), 0, 30, kBarWidth).object().set_active(false);
    bars[i] = bar.id();
  }
  p.inspectionfillimage = bars[0];
  p.inspectionfillimage1 = bars[1];
  const ObjectId id = part.id();
  // One hidden prompt per catalogue car, all in the same place. They are pushed in catalogue
  // order, so an index into inspectImage is also the car's index in totallCarList; skipping a car
  // here would shift the ones after it.
  for (const CarData& car : catalogue.totallCarList) {
    Text& prompt = ui.label(car.carName + " Inspect", id, 20, 0, 380, "Inspect the " + car.carName);
    p.inspectImage.push_back(prompt.object_id());
    w.get(p.inspectImage.back()).set_active(false);
  }
  Button& inspect = ui.button("InspectBtn", id, 400, 0, "Inspect", 140);
  ui.calls(inspect, "inspectcheck");
  // A second effect of the same click, on this part instead of the GameManager. The binding holds
  // only an id and names, so it can be made before the component is added below.
  inspect.on_click.add_binding(OpBinding{id, "firstimeinspectiuoncheck", "click", {}});
  GameObject& hint = ui.group("InspectHint", id, 380, -30, 40, 40, false);
  hint.add_component<Animator>().default_state = "Point";
  part.add_component<firstimeinspectiuoncheck>().obj = hint.id();
  part.add_component<inspectionoff>();
  // The group was made inactive and is switched on only when its bars, prompts and components are
  // in place. It still does not show until the sheet around it does.
  part.set_active(true);
}

void build_buy_view(UiBuilder& ui, PurchaseFlow& p, ObjectId sheet) {
  GameObject& view = ui.group("buyCarThings", sheet, 620, 400, 560, 220, true);
  p.buyCarThings = view.id();
  Button& buy = ui.button("BuyCarBtn", view.id(), 0, 0, "", 200);
  ui.calls(buy, "BuyCar");
  // Despite the field's name this is the id of the button's caption, not of the button; the next
  // step fetches its Text through it.
  p.buyCoinsBtn = ui.caption_of(buy);
  // The button's caption is the bare price: a word beside it says what pressing does.
  ui.w.get(p.buyCoinsBtn).get_component<Text>()->alignment = 2;
  make_label(ui.w, "BuyCarBtnWord", buy.object_id(), 8, 5, 100, "Buy for");
  Button& bargain = ui.button("negotationBtn", view.id(), 220, 0, "Bargain");
  p.negotationBtn = bargain.object_id();
  // Stands in the same place as the Bargain button. Both ids go to p, so that the flow can show
  // one instead of the other.
  Button& video = ui.button("negiationVideoBtn", view.id(), 220, 0, "Advert: discount");
  ui.calls(video, "RewardedDiscount");
  p.negiationVideoBtn = video.object_id();
  ui.calls(ui.button("RefuseBuyCarBtn", view.id(), 0, 60, "Leave"), "RefuseBuyCar");
  Button& calc = ui.button("CalculatorBtn", view.id(), 220, 60, "Calculator");
  World* w = &ui.w;
  // The id is read at the click, not now: build_calculator runs after this function, so
  // p.calCulator is not set yet. p is held by reference and must live as long as the button can be
  // clicked.
  calc.on_click.add_listener([w, &p] {
    if (GameObject* panel = w->find(p.calCulator)) panel->set_active(true);
  });
  // Bargain: BarGinStart fills the offer view, then the view replaces the buy view.
  ui.calls(bargain, "BarGinStart");
  // Also looks both views up at the click, because build_offer_view sets buyCarOfferThings only
  // later. A view that can't be found is skipped.
  bargain.on_click.add_listener([w, &p] {
    if (GameObject* buy_view = w->find(p.buyCarThings)) buy_view->set_active(false);
    if (GameObject* offer_view = w->find(p.buyCarOfferThings)) offer_view->set_active(true);
  });
}

void build_offer_view(UiBuilder& ui, PurchaseFlow& p, ObjectId sheet) {
  // The same rectangle as the buy view, but hidden at first.
  GameObject& view = ui.group("buyCarOfferThings", sheet, 620, 400, 560, 220, false);
  p.buyCarOfferThings = view.id();
  ui.label("buyerMinimumOfferCaption", view.id(), 0, 0, 180, "Lowest offer");
  p.buyerMinimumOfferText = ui.label("buyerMinimumOfferText", view.id(), 190, 0, 160).object_id();
  GameObject& slider_object = make_ui_object(ui.w, "negotiate", view.id(), 0, 40, 400, 24);
  Slider& slider = slider_object.add_component<Slider>();
  slider.min_value = 0.0f;
  slider.max_value = 100.0f;
  World* w = &ui.w;
  const ObjectId gm = ui.target;
  // Finds the flow through the GameManager's object on each move, and does nothing if the
  // component is gone. The slider's new value is not passed on to NegotiateSliderSet.
  slider.on_value_changed.add_listener([w, gm](float) {
    if (PurchaseFlow* flow = w->component<PurchaseFlow>(gm)) flow->NegotiateSliderSet();
  });
  p.negotiate = slider_object.id();
  ui.slider_ends("negotiate", view.id(), 0, 64, 400, "\u00AB Lower offer", "Higher offer, likelier yes \u00BB");
  p.successRate = ui.label("successRate", view.id(), 410, 40, 140).object_id();
  ui.label("yourOfferCaption", view.id(), 0, 80, 180, "Your offer");
  p.yourOffer = ui.label("yourOffer", view.id(), 190, 80, 160).object_id();
  Button& offer = ui.button("userOfferBtn", view.id(), 0, 130, "Offer");
  ui.calls(offer, "UserOffer");
  p.userOfferBtn = offer.object_id();
  Button& back = ui.button("BackToOfferPanelBtn", view.id(), 220, 130, "Back");
  ui.calls(back, "BackToOfferPanel");
  // The reverse of the swap made by Bargain. Here the ids are handed over at once, which works
  // only because build_buy_view has already set buyCarThings.
  ui.switch_views(back, view.id(), p.buyCarThings);
}

// The panel is a child of the canvas, not of the sheet, so it has an active state of its own. It
// starts hidden and is opened by the buy view's Calculator button.
void build_calculator(UiBuilder& ui, PurchaseFlow& p, ObjectId canvas) {
  // Over the sheet's chat feed, above its buy and offer views.
  GameObject& panel = make_ui_object(ui.w, "calCulator", canvas, 940, 70, 280, 380);
  panel.add_component<Image>().color = {0.12f, 0.12f, 0.14f, 0.95f};
  panel.set_active(false);
  calculator& calc = panel.add_component<calculator>();
  calc.displayText = ui.label("displayText", panel.id(), 10, 10, 260, "0").object_id();
  const ObjectId id = panel.id();
  const std::array<const char*, 16> keys{"7", "8", "9", "/", "4", "5", "6", "*",
                                         "1", "2", "3", "-", "0", ".", "=", "+"};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string key = keys[i];
    // Four keys to a row, 66 apart for a width of 60. For example "6" is entry 6: column 2 and row
    // 1, so x = 142 and y = 110. The last row is at 210, above the back and clear keys at 270.
    const float x = 10.0f + 66.0f * static_cast<float>(i % 4), y = 60.0f + 50.0f * static_cast<float>(i / 4);
    Button& b = ui.button("Key" + key, id, x, y, key, 60);
    const bool is_operator = key == "/" || key == "*" || key == "-" || key == "+";
    // The equals key takes no argument, while the other keys pass their own character. The decimal
    // point is not an operator here, so it goes to OnNumberClick with the digits.
    if (key == "=") b.on_click.add_binding(OpBinding{id, "calculator", "OnEqualClick", {}});
    else if (is_operator) b.on_click.add_binding(OpBinding{id, "calculator", "OnOperatorClick", {key}});
    else b.on_click.add_binding(OpBinding{id, "calculator", "OnNumberClick", {key}});
  }
  ui.button("KeyBack", id, 10, 270, "<", 60).on_click.add_binding(OpBinding{id, "calculator", "RemoveLastNumber", {}});
  ui.button("KeyClear", id, 76, 270, "C", 60).on_click.add_binding(OpBinding{id, "calculator", "OnClearClick", {}});
  // The empty second id means that closing shows no other view in its place.
  ui.switch_views(ui.button("calCulatorClose", id, 10, 325, "Close", 260), id, {});
  p.calCulator = id;
}

}  // namespace

void build_purchase_panels(World& world, PurchaseFlow& p) {
  GameManager& gm = GameManager::of(p);
  GameObject* canvas_object = world.find_path("Town/Canvas");
  // Without the town's canvas nothing is built and the ids in p stay as they were, so the canvas
  // has to exist first.
  if (!canvas_object) return;
  const ObjectId canvas = canvas_object->id();
  UiBuilder ui{world, gm.object_id(), "GameManager", Vec4{0.25f, 0.3f, 0.4f, 1.0f}};

  Button& start = ui.button("barginStartBtn", canvas, 560, 510, "Talk to the seller");
  // Hidden from the start. It shares its place with the Drive button below, which starts hidden
  // too.
  start.object().set_active(false);
  p.barginStartBtn = start.object_id();
  // GetCarDataOnSpecificID is the offer button's click.
  ui.calls(start, "GetCarDataOnSpecificID");
  // Shown for an owned car standing in the sale area, where the ordinary enter button
  // is not offered: it takes the player back to the wheel.
  Button& put_sale = ui.button("putSaleBtn", canvas, 560, 510, "Drive");
  ui.calls(put_sale, "EnterInCar");
  put_sale.object().set_active(false);
  // This id is kept on the GameManager, while that of the offer button in the same place is kept
  // on p.
  gm.putSaleBtn = put_sale.object_id();

  // Below the HUD's row, whose pause button stays in reach.
  GameObject& sheet = make_ui_object(world, "carBuyPanel", canvas, 40, 60, 1200, 620);
  sheet.add_component<Image>().color = {0.08f, 0.09f, 0.11f, 0.95f};
  sheet.add_component<flipSound>();
  // Hides the whole sheet while its parts are built; they keep their own active flags below it.
  sheet.set_active(false);
  p.carBuyPanel = sheet.id();
  build_sheet_details(ui, p, sheet.id());
  // Beside the details: the car turning (a desktop's window draws it).
  GameObject& preview = make_ui_object(world, "carPreview", sheet.id(), 360, 30, 250, 200);
  preview.add_component<ModelView>();
  p.carPreview = preview.id();
  AutoScroll& feed = make_chat_feed(world, "PurchaseChat", sheet.id(), 620, 20, 560, 360);
  // Both fields name the same chat feed object.
  p.scollerScript = p.scroll = feed.object_id();
  build_inspection_part(ui, p, gm.carData, sheet.id());
  // The buy view must come before the offer view, whose Back button needs its id. The calculator
  // comes last, so it draws over the sheet.
  build_buy_view(ui, p, sheet.id());
  build_offer_view(ui, p, sheet.id());
  build_calculator(ui, p, canvas);

  // Reaching a seller's buy point opens the talk; leaving it withdraws the offer button.
  for (ObjectId point : gm.carBuyPoints) {
    // An id in the list without a CarBuyIdS is passed over.
    if (CarBuyIdS* buy_point = world.component<CarBuyIdS>(point)) {
      // Arrival is handled by the point itself and departure by the GameManager. Bindings are
      // added, not replaced, so building twice for the same points would run both operations
      // twice.
      buy_point->onClick.add_binding(OpBinding{point, "CarBuyIdS", "IntractionWithUser", {}});
      buy_point->exitClick.add_binding(OpBinding{gm.object_id(), "GameManager", "EndCommunication", {}});
    }
  }
}

}  // namespace dealership
