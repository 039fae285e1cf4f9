#include <gtest/gtest.h>

#include <sstream>

#include "platform/scene/world.h"
#include "platform/ui/widgets.h"
#include "trade/calculator.h"

namespace dealership {
namespace {

struct Calc : ::testing::Test {
  World world{WorldConfig{.echo_log = false}};
  GameObject& panel = world.create("calCulator");
  calculator& calc = panel.add_component<calculator>();
  Text& display = world.create("display", panel.id()).add_component<Text>();

  Calc() { calc.displayText = display.object_id(); }

  // Presses keys given as one word each: digits, ".", operators, "=", "<" (back), "C".
  void keys(const std::string& line) {
    std::istringstream words(line);
    for (std::string k; words >> k;) {
      if (k == "=") calc.OnEqualClick();
      else if (k == "<") calc.RemoveLastNumber();
      else if (k == "C") calc.OnClearClick();
      else if (k == "+" || k == "-" || k == "*" || k == "/") calc.OnOperatorClick(k);
      else for (char ch : k) calc.OnNumberClick(std::string(1, ch));
    }
  }
};

TEST_F(Calc, KeySequencesShowTheirResult) {
  struct Case {
    const char* keys;
    const char* display;
  };
  const Case cases[] = {
      {"5 + 3 =", "8"},
      {"5 + 3 + 2 =", "10"},        // a chain runs left to right
      {"2 * 3 - 1 =", "5"},
      {"9355 * 0.1 =", "935.5"},
      {"- 7", "7"},                 // an operator without input is ignored
      {"7 =", "7"},                 // equals without an operator is ignored
      {"1 / 0 =", "Infinity"},
      {"1.2.3", "1.23"},            // a second point is refused
      {". + 4 =", ".4"},             // a lone point is no number: the operator is refused
      {"12 < < <", ""},             // back on empty input does nothing
      {"12 <", "1"},
      {"5 + 3 C", "0"},
      {"4 x 2", "42"},              // keys that are not digits are ignored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    calc.OnClearClick();
    display.text.clear();
    keys(c.keys);
    EXPECT_EQ(display.text, c.display);
  }
}

TEST_F(Calc, ClearAfterAChainStartsFresh) {
  keys("5 + 3 C 2 + 2 =");
  EXPECT_EQ(display.text, "4");
  EXPECT_EQ(calc.currentOperator, "");
}

TEST_F(Calc, HidingThePanelEmptiesDisplayAndInputAndTheFirstShownIsTheInstance) {
  keys("42");
  panel.set_active(false);
  EXPECT_EQ(display.text, "");
  EXPECT_EQ(calc.currentInput, "");
  EXPECT_EQ(calculator::_instance, &calc);
  world.destroy(panel.id());
  world.tick();
  EXPECT_EQ(calculator::_instance, nullptr);
}

}  // namespace
}  // namespace dealership
