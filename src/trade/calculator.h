// calculator: the small sums panel beside the car sheet.
//
// Offers: digits and a decimal point typed into currentInput, the four operators
// (a chain such as 5 + 3 + 2 = works left to right), equals, back and clear; hiding the
// panel empties the display and the input. Malformed input (two points, a lone point)
// is refused, not read as a number.
// Does not offer: operator precedence or memory keys.
#pragma once

#include <string>

#include "platform/scene/object.h"

namespace dealership {

class calculator : public Component {
  DEALERSHIP_COMPONENT(calculator)
 public:
  static inline calculator* _instance = nullptr;   // the first calculator shown

  ObjectId displayText;          // Text label
  std::string currentInput;      // what has been typed since the last operator
  float result = 0.0f;
  std::string currentOperator;   // "+", "-", "*", "/" or empty

  // Appends a digit ("0".."9") or the decimal point; anything else is ignored.
  void OnNumberClick(std::string number);
  // Takes the input as the left operand (or finishes the pending operation first).
  void OnOperatorClick(std::string operatorSymbol);
  // Applies the pending operation and shows the result.
  void OnEqualClick();
  // Drops the last typed character; nothing typed: nothing happens.
  void RemoveLastNumber();
  // Empties input and operator, result 0, shows "0".
  void OnClearClick();

  static void describe(Describe<calculator>& d);

 protected:
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  void show(const std::string& text);
};

}  // namespace dealership
