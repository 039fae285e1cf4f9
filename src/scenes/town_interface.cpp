#include "scenes/town_interface.h"

#include "core/game_manager.h"
#include "garage/confirmation.h"
#include "garage/office_flow.h"
#include "menu/settings_flow.h"
#include "platform/scene/world.h"
#include "platform/text_format.h"
#include "scenes/settings_panels.h"
#include "scenes/ui_builder.h"
#include "workshop/car_customization_ui.h"

namespace dealership {
namespace {

// The balances along the top; returns the pause button that sits among them.
Button& build_hud(UiBuilder& ui, ObjectId canvas, GameManager& gm, OfficeFlow& office) {
  GameObject& hud = ui.group("HUD", canvas, 0, 0, 1280, 60);
  // Each balance has its caption: the numbers alone do not say what they count.
  ui.label("DiamondsCaption", hud.id(), 730, 10, 90, "Diamonds");
  gm.diamondAmountText = ui.label("diamondAmountText", hud.id(), 820, 10, 160).object_id();
  ui.label("CoinsCaption", hud.id(), 940, 10, 60, "Coins");
  gm.totallCoins = ui.label("totallCoins", hud.id(), 1000, 10, 120).object_id();
  ui.label("ShowRoomCaption", hud.id(), 20, 10, 130, "Second office");
  office.showRoomText = ui.label("showRoomText", hud.id(), 150, 10, 150).object_id();
  return ui.button("PauseBtn", hud.id(), 560, 10, "Pause");
}

// The driving and the walking controls, each with the coin balance; driving's held
// steering buttons call the ...Down and ...Up operations.
void build_controls(UiBuilder& ui, ObjectId canvas, GameManager& gm) {
  GameObject& driving = ui.group("DrivingControls", canvas, 0, 560, 1280, 160);
  ui.label("CoinsCaption", driving.id(), 510, 0, 60, "Coins");
  gm.playerControlsCoinText = ui.label("playerControlsCoinText", driving.id(), 580, 0, 200).object_id();
  // The second coin label of a controls panel sits on the first: one number on screen.
  gm.playerControlsCoinText1 = ui.label("playerControlsCoinText1", driving.id(), 580, 0, 200).object_id();
  struct Held { const char* name; float x; const char* caption; const char* down; const char* up; };
  // Between the key hints (bottom left) and the corner map (bottom right).
  for (const Held& h : {Held{"LeftBtn", 510, "Left", "OnLeftTurnButtonDown", "OnLeftTurnButtonUp"},
                        Held{"RightBtn", 690, "Right", "OnRightTurnButtonDown", "OnRightTurnButtonUp"},
                        Held{"HandBrakeBtn", 870, "Handbrake", "OnHandBreakButtonDown", "OnHandBreakButtonUp"}}) {
    Button& held = ui.button(h.name, driving.id(), h.x, 50, h.caption);
    held.on_down.add_binding(OpBinding{ui.target, ui.target_type, h.down, {}});
    held.on_up.add_binding(OpBinding{ui.target, ui.target_type, h.up, {}});
  }
  driving.set_active(false);
  GameObject& walking = ui.group("WalkingControls", canvas, 0, 560, 1280, 160);
  ui.label("CoinsCaption", walking.id(), 510, 0, 60, "Coins");
  gm.playerControlsCoinText2 = ui.label("playerControlsCoinText2", walking.id(), 580, 0, 200).object_id();
  gm.playerControlsCoinText3 = ui.label("playerControlsCoinText3", walking.id(), 580, 0, 200).object_id();
  gm.controls = {driving.id(), walking.id()};
}

void build_customization(UiBuilder& ui, ObjectId canvas, GameManager& gm) {
  GameObject& custom = ui.panel("CustomizationPanel", canvas, 0, 0, 1280, 720, false);
  gm.customizationAmountText = ui.label("customizationAmountText", custom.id(), 1000, 10, 200).object_id();
  gm.customizationAmountText1 = ui.label("customizationAmountText1", custom.id(), 1000, 40, 200).object_id();
  GameObject& button = ui.group("customizatioNBtn", canvas, 1100, 150, 160, 40);
  button.add_component<Button>();
  button.set_active(false);
  gm.customizatioNBtn = button.id();
}

struct Rect {
  float x, y, width, height;   // reference pixels
};

// A panel with one line of text and a button that closes it.
struct NoticeDef {
  const char* panel;
  const char* text_name;
  const char* text;
  const char* close_name;
  const char* close;
  Rect rect;
  Vec2 close_at;    // inside the panel
};

ObjectId build_notice(UiBuilder& ui, ObjectId canvas, const NoticeDef& def) {
  const Rect& r = def.rect;
  GameObject& panel = ui.panel(def.panel, canvas, r.x, r.y, r.width, r.height);
  ui.label(def.text_name, panel.id(), 20, 20, r.width - 40, def.text);
  ui.closes(ui.button(def.close_name, panel.id(), def.close_at.x, def.close_at.y, def.close), panel.id());
  return panel.id();
}

// The second office's offer: the no-slot notice opens it while the office is locked.
void build_office_offer(UiBuilder& ui, ObjectId canvas, OfficeFlow& office, ObjectId no_slot) {
  Button& offer = ui.button("OfficeOfferBtn", no_slot, 60, 220, "Second office", 200);
  office.officeOfferBtn = offer.object_id();
  GameObject& alert = ui.panel("newOfficeAlert", canvas, 340, 200, 600, 300);
  ui.label("newOfficeAlertText", alert.id(), 20, 20, 560,
           "Buy the second office for " + format_number(office.nextOfficeBuyAmunt) + " coins?");
  ui.calls(ui.button("BuyNextOfficeBtn", alert.id(), 60, 220, "Buy"), "BuyNextOffice");
  ui.closes(ui.button("newOfficeAlertClose", alert.id(), 380, 220, "Close"), alert.id());
  office.newOfficeAlert = alert.id();
  ui.switch_views(offer, {}, alert.id());
}

// The notices and alerts; how they stack is town_layers.cpp.
void build_alerts(UiBuilder& ui, ObjectId canvas, GameManager& gm, OfficeFlow& office,
                  CarCustomizationUI& customization) {
  gm.noSlotAvailbePanel = build_notice(ui, canvas, {"noSlotAvailbePanel", "noSlotAvailbeText", "No garage slot is free.",
                                                    "noSlotAvailbeClose", "Close", {340, 200, 600, 300}, {380, 220}});
  build_office_offer(ui, canvas, office, gm.noSlotAvailbePanel);
  customization.notEnoughCoinsAlert =
      build_notice(ui, canvas, {"notEnoughCoinsAlert", "notEnoughCoinsText", "Not enough coins.", "notEnoughCoinsClose",
                                "OK", {390, 200, 500, 200}, {170, 140}});
  // A driven car fell below the town: the panel offers the way back onto the road.
  GameObject& over = ui.panel("gameOver", canvas, 390, 250, 500, 200);
  ui.label("gameOverText", over.id(), 20, 20, 460, "Your car fell off the town.");
  Button& back = ui.button("gameOverBackBtn", over.id(), 170, 140, "Back to road");
  ui.calls(back, "RestartAfterfall");
  ui.closes(back, over.id());
  gm.gameOver = over.id();
  gm.repairPersonPanel = ui.panel("repairPersonPanel", canvas, 340, 400, 600, 200).id();
}

// The pause menu: its buttons on the left, the settings panel beside them. While paused
// the pause button rests, so the same key (Esc, the pad's Start) reaches Resume.
void build_pause_menu(UiBuilder& ui, ObjectId canvas, SettingsFlow& settings, Button& pause) {
  // The whole screen, dimmed: nothing under it is in reach while paused.
  GameObject& panel = ui.panel("PausePanel", canvas, 0, 0, 1280, 720);
  panel.get_component<Image>()->color.a = 0.8f;
  Button& resume = ui.button("ResumeBtn", panel.id(), 100, 140, "Resume");
  ui.calls(resume, "ResumePanel");
  ui.calls(ui.button("MainMenueBtn", panel.id(), 100, 220, "Main menu"), "MainMenue");
  ui.calls(ui.button("ResetGameBtn", panel.id(), 100, 300, "Reset game"), "ResetGame");
  ui.calls(pause, "PuaePanel");
  World* world = &ui.w;
  const ObjectId pause_id = pause.object_id();
  const auto rest_pause = [world, pause_id](bool rest) {
    if (Button* p = world->component<Button>(pause_id)) p->interactable = !rest;
  };
  pause.on_click.add_listener([rest_pause] { rest_pause(true); });
  resume.on_click.add_listener([rest_pause] { rest_pause(false); });
  settings.pausePanel = panel.id();
  build_settings_panels(ui.w, settings, panel.id());
}

// The badge tells that a seller's price can still drop by the rewarded discount.
void build_discount_badge(UiBuilder& ui, ObjectId canvas, GameManager& gm) {
  GameObject& badge = ui.group("tenPercentageImage", canvas, 20, 60, 80, 80);
  badge.add_component<Image>().sprite = "badge";   // a sticker, so it is not taken for a button
  ui.label("tenPercentageText", badge.id(), 0, 25, 80, "10% off").alignment = 1;
  badge.set_active(false);
  gm.tenPercentageImage = badge.id();
}

void build_auction_bar(UiBuilder& ui, ObjectId canvas, GameManager& gm) {
  // Just over the auction's bidding panel, clear of the key hints along the top.
  GameObject& slider = ui.group("fillSlider", canvas, 340, 500, 600, 20);
  slider.add_component<Slider>().interactable = false;
  slider.set_active(false);
  gm.fillSlider = slider.id();
}

// The line that confirms a purchase or a listing: under the HUD and its key hints (up to
// three rows), clear of the controls, with no background of its own that could take a
// click (the window draws its strip).
void build_confirmation(UiBuilder& ui, ObjectId canvas) {
  GameObject& panel = ui.group("confirmationPanel", canvas, 340, 140, 600, 56, false);
  Image& strip = panel.add_component<Image>();
  strip.sprite = "toast";
  strip.color = {1, 1, 1, 0};
  Text& line = ui.label("confirmationText", panel.id(), 16, 0, 568);
  line.object().get_component<RectTransform>()->height = 56;
  line.alignment = 1;
  line.font_size = 16.0f;
  Confirmation& c = ui.w.get(canvas).add_component<Confirmation>();
  c.panel = panel.id();
  c.label = line.object_id();
}

}  // namespace

void build_town_interface(World& world, ObjectId root, GameManager& gm, OfficeFlow& office,
                          CarCustomizationUI& customization) {
  UiBuilder ui{world, gm.object_id(), "GameManager", {}};
  GameObject& canvas = ui.group("Canvas", root, 0, 0, 1280, 720);
  canvas.add_component<Canvas>();
  const ObjectId at = canvas.id();
  Button& pause = build_hud(ui, at, gm, office);
  build_controls(ui, at, gm);
  build_customization(ui, at, gm);
  build_alerts(ui, at, gm, office, customization);
  build_pause_menu(ui, at, *gm.object().get_component<SettingsFlow>(), pause);
  build_discount_badge(ui, at, gm);
  build_auction_bar(ui, at, gm);
  build_confirmation(ui, at);
}

}  // namespace dealership
