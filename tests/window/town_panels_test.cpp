// The built town's interface as the window draws it: the panels stack in one order
// (alerts over sheets over the HUD) and no two controls of one screen share a spot.
#include <gtest/gtest.h>

#include "imgui_frame_context.h"

#include <string>
#include <vector>

#include "app/window/hud.h"
#include "app/window/input_bindings.h"
#include "app/window/ui_theme.h"
#include "app/window/ui_layout.h"
#include "app/window/ui_panels.h"
#include "garage/driving_flow.h"
#include "scenes/town_fixture.h"
#include "trade/purchase_flow.h"
#include "trade/sale_flow.h"

namespace dealership {
namespace {

using testing::kWindow;

struct TownPanels : ::testing::Test {
  testing::Town town;
  UiPanels panels;
  testing::ImGuiFrameContext imgui{kWindow};

  GameObject& canvas() { return *town.world.find_path("Town/Canvas"); }
  GameObject& named(const std::string& name) {
    GameObject* o = nullptr;
    canvas().for_each_in_tree([&](GameObject& g) {
      if (!o && g.name == name) o = &g;
    });
    if (!o) throw std::runtime_error("no " + name + " under the canvas");
    return *o;
  }
  // Shows the objects and every parent up to the canvas.
  void show(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      for (GameObject* o = &named(name); o && o != &canvas(); o = o->parent_object()) o->set_active(true);
    }
  }
  // Reference rect of `o`: its RectTransform moved by every parent's.
  UiRect rect_of(const GameObject& o) {
    const RectTransform& r = *o.get_component<RectTransform>();
    UiRect out{r.x, r.y, r.width, r.height};
    for (const GameObject* p = o.parent_object(); p && p != &canvas(); p = p->parent_object()) {
      if (const RectTransform* pr = p->get_component<RectTransform>()) out.x += pr->x, out.y += pr->y;
    }
    return out;
  }
  void click(Vec2 at) {
    for (bool down : {false, true, false}) imgui.frame(at, down, [&] { panels.draw(town.world, kWindow, nullptr); });
    town.world.tick();
  }
  // The place among the canvas's children in drawing order of the one holding `name`.
  std::size_t drawn_at(const std::string& name) {
    GameObject* top = &named(name);
    while (top->parent_object() != &canvas()) top = top->parent_object();
    const std::vector<GameObject*> order = children_in_drawing_order(town.world, canvas());
    return static_cast<std::size_t>(std::ranges::find(order, top) - order.begin());
  }
};

TEST_F(TownPanels, AlertsOverSheetsOverTheHud) {
  const struct { const char* upper; const char* lower; } pairs[] = {
      {"notEnoughCoinsAlert", "carBuyPanel"},   {"notEnoughCoinsAlert", "newOfficeAlert"},
      {"newOfficeAlert", "noSlotAvailbePanel"}, {"noSlotAvailbePanel", "buyTruckTwocarPanel"},
      {"PausePanel", "carBuyPanel"},            {"calCulator", "carBuyPanel"},
      {"SaleBarginPanel", "SaleTalkPanel"},     {"carBuyPanel", "putsaleBtn"},
      {"SaleBarginPanel", "talkCustomerBtn"},   {"carBuyPanel", "HUD"},
      {"towRefusedAlert", "buyTruckTwocarPanel"}, {"towRefusedAlert", "fadeInImage"},
  };
  for (const auto& p : pairs) EXPECT_GT(drawn_at(p.upper), drawn_at(p.lower)) << p.upper << " over " << p.lower;
}

// The alert a purchase shows over the car sheet takes the click, not the sheet under it.
TEST_F(TownPanels, TheNotEnoughCoinsAlertOverTheSheetTakesTheClick) {
  show({"carBuyPanel", "notEnoughCoinsAlert"});
  const UiRect ok = rect_of(named("notEnoughCoinsClose"));
  click(Vec2(ok.x + ok.width / 2, ok.y + ok.height / 2));
  EXPECT_FALSE(named("notEnoughCoinsAlert").active_self());
  EXPECT_TRUE(named("carBuyPanel").active_self());
}

bool is_control(const GameObject& o) {
  return o.get_component<Button>() || o.get_component<Slider>() || o.get_component<Toggle>() ||
         o.get_component<InputField>();
}

bool overlap(const UiRect& a, const UiRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool inside(const UiRect& a, const UiRect& outer) {
  return a.x >= outer.x && a.y >= outer.y && a.x + a.width <= outer.x + outer.width &&
         a.y + a.height <= outer.y + outer.height;
}

// A screen as the player sees it: a control wholly under a panel drawn above it is out
// of play; no control in play is half under such a panel or on another control.
void expect_no_shared_spots(TownPanels& t) {
  World& w = t.town.world;
  const std::vector<GameObject*> order = children_in_drawing_order(w, t.canvas());
  struct Control { const GameObject* o; UiRect rect; std::size_t top; };
  std::vector<Control> controls;
  t.canvas().for_each_in_tree([&](GameObject& o) {
    if (o.active_in_hierarchy() && is_control(o)) controls.push_back({&o, t.rect_of(o), t.drawn_at(o.name)});
  });
  std::vector<const Control*> in_play;
  for (const Control& c : controls) {
    bool covered = false;
    for (std::size_t above = c.top + 1; above < order.size() && !covered; ++above) {
      const GameObject& panel = *order[above];
      const Image* bg = panel.get_component<Image>();
      if (!panel.active_in_hierarchy() || !bg || bg->color.a < 0.5f || is_control(panel)) continue;
      const UiRect p = t.rect_of(panel);
      covered = inside(c.rect, p);
      EXPECT_TRUE(covered || !overlap(c.rect, p)) << c.o->name << " is half under " << panel.name;
    }
    if (!covered) in_play.push_back(&c);
  }
  for (std::size_t i = 0; i < in_play.size(); ++i) {
    for (std::size_t j = i + 1; j < in_play.size(); ++j) {
      EXPECT_FALSE(overlap(in_play[i]->rect, in_play[j]->rect)) << in_play[i]->o->name << " and " << in_play[j]->o->name;
    }
  }
}

// The window's key hints sit under the HUD: no label or button of the walking or driving
// screen may be under them (once they covered the walking controls' coin balance, and
// the second row a purchase's confirmation), and
// none is cut off: in a narrow window they wrap into rows and shrink (once the strip
// simply ended at its last action that fitted). Measured with the window's own font.
TEST_F(TownPanels, TheKeyHintsShowEveryActionClearOfEveryHudLabelAtEveryWindowSize) {
  if (const auto font = ui_theme::first_font(ui_theme::font_files())) {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    io.Fonts->AddFontFromFileTTF(font->c_str(), ui_theme::kBaseTextPixels * ui_theme::kAtlasOversize)->Scale =
        1.0f / ui_theme::kAtlasOversize;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  }
  std::size_t actions = 0;
  for (const auto& lines : {control_lines(), window_control_lines()}) {
    for (const ControlLine& line : lines) actions += line.keys.empty() ? 0 : 1;
  }
  KeptHints kept;   // as the window keeps them, through every resize
  for (const Vec2 window : {kWindow, Vec2(1920, 1080), Vec2(800, 600), Vec2(640, 480), Vec2(2560, 720)}) {
    SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y));
    const UiScale fit = canvas_scale(*canvas().get_component<Canvas>(), window);
    HintsLayout layout;
    imgui.frame({}, false, [&] { layout = kept.for_fit(fit); });
    HintsLayout fresh;
    imgui.frame({}, false, [&] { fresh = layout_hints(fit); });
    ASSERT_EQ(layout.hints.size(), fresh.hints.size()) << "the kept layout is this window's";
    for (std::size_t i = 0; i < fresh.hints.size(); ++i) {
      EXPECT_EQ(layout.hints[i].action, fresh.hints[i].action);
      EXPECT_EQ(layout.hints[i].rect.x, fresh.hints[i].rect.x);
      EXPECT_EQ(layout.hints[i].rect.y, fresh.hints[i].rect.y);
    }
    EXPECT_EQ(layout.hints.size(), actions) << "an action was cut off";
    const UiRect area = hints_area(fit);
    for (std::size_t i = 0; i < layout.hints.size(); ++i) {
      EXPECT_TRUE(inside(layout.hints[i].rect, area)) << layout.hints[i].action;
      for (std::size_t j = i + 1; j < layout.hints.size(); ++j) {
        EXPECT_FALSE(overlap(layout.hints[i].rect, layout.hints[j].rect)) << layout.hints[i].action;
      }
    }
    for (const char* screen : {"WalkingControls", "DrivingControls"}) {
      SCOPED_TRACE(screen);
      show({screen, "confirmationPanel"});   // a purchase's line shows over either screen
      canvas().for_each_in_tree([&](GameObject& o) {
        if (!o.active_in_hierarchy() || !o.get_component<RectTransform>()) return;
        if (!o.get_component<Text>() && !is_control(o)) return;
        const GameObject* top = &o;
        while (top->parent_object() != &canvas()) top = top->parent_object();
        if (top->get_component<RectTransform>()->layer > 0) return;   // sheets and alerts hide the hints
        const UiRect r = rect_of(o);
        const UiRect drawn{fit.canvas.x + r.x * fit.factor, fit.canvas.y + r.y * fit.factor, r.width * fit.factor,
                           r.height * fit.factor};
        for (const UiRect& row : layout.rows) EXPECT_FALSE(overlap(drawn, row)) << o.name;
      });
    }
  }
}

// Each screen reached as a player reaches it, by the buttons (and the contacts a walk makes).
TEST_F(TownPanels, NoTwoControlsOfAScreenShareASpot) {
  SaveStore& store = town.store();
  store.set_string("VantorSableBuy", "Buy");
  store.set_int("VantorSableBuyPrice", 7000);
  store.set_int("Slot0_EquippedCarID", 0);
  store.set_int("Coins", 0);
  town.load();
  const auto press = [&](const char* name) {
    ASSERT_TRUE(named(name).get_component<Button>()->press()) << name;
    town.ticks(2);
  };
  const auto screen = [&](const char* what) {
    SCOPED_TRACE(what);
    expect_no_shared_spots(*this);
  };
  SaleFlow& sale = town.flow<SaleFlow>();
  town.gm()._putSaleIndex = 0;
  sale.PutForSale();
  screen("pricing a parked car");
  town.world.component<Slider>(sale.salePutValueSlider)->slide(0);   // the top price
  press("PutOnSaleBtn");
  town.seconds(3.1 + 12.0);
  town.flow<DrivingFlow>().carInteractwirhCharacterCheck(0);
  sale.CustomerContact(0);
  show({"putsaleBtn", "customizatioNBtn"});   // the car stands in its slot
  screen("at a listed car with its customer waiting");
  sale.npcPercentageValue = {{{-10}}, {{5}}};   // a first offer below the asking price
  press("talkCustomerBtn");
  town.seconds(1.5);
  screen("talking to the customer");
  press("saleBarginBtn");
  screen("bargaining with the customer");

  show({"DrivingControls"});
  press("PauseBtn");
  screen("paused");
  press("ResumeBtn");

  town.load();
  town.flow<PurchaseFlow>().StartCommunication(1);
  screen("at a seller");
  press("barginStartBtn");
  screen("the car sheet");
  press("BuyCarBtn");
  screen("short of coins at the car sheet");
  press("notEnoughCoinsClose");
  press("CalculatorBtn");
  screen("the car sheet and its calculator");
  press("negotationBtn");
  screen("the car sheet's bargaining");

  // Every open slot holds another car: the owned car at its seller has none to go to.
  store.set_string("VantorSableBuy", "Buy");
  store.set_int("Slot0_EquippedCarID", 3);
  store.set_int("Slot1_EquippedCarID", 4);
  store.set_int("Slot2_EquippedCarID", 5);
  town.load();
  town.flow<DrivingFlow>().carInteractwirhCharacterCheck(0);
  screen("full slots");
  press("OfficeOfferBtn");
  press("BuyNextOfficeBtn");
  screen("the second office refused for its price");

  show({"DrivingControls", "carExitButton", "putsaleBtn"});
  screen("driving into a slot");
}

}  // namespace
}  // namespace dealership
