/*
 * A four-function calculator driven by button operations. Typed characters collect in
 * currentInput; an operator moves their value into result and remembers itself in currentOperator,
 * and equals or a further operator applies it. An empty currentOperator means that nothing is
 * pending.
 */
#include "trade/calculator.h"

#include <array>
#include <optional>

#include "platform/scene/world.h"
#include "platform/services/log.h"
#include "platform/text_format.h"
#include "platform/ui/widgets.h"

namespace dealership {
namespace {

// One operator button: the symbol it sends and the sum it stands for. A new operator needs just
// another row and the array's size raised.
struct Operation {
  std::string_view symbol;
  float (*apply)(float, float);
};
constexpr std::array<Operation, 4> kOperations{{
    {"+", [](float a, float b) { return a + b; }},
    {"-", [](float a, float b) { return a - b; }},
    {"*", [](float a, float b) { return a * b; }},
    {"/", [](float a, float b) { return a / b; }},   // by zero: the float's infinity, as shown
}};

// Returns null for an unknown or empty symbol, so looking up currentOperator also tells whether an
// operation is pending.
const Operation* find_operation(std::string_view symbol) {
  for (const Operation& op : kOperations) {
    if (op.symbol == symbol) return &op;
  }
  return nullptr;
}

}  // namespace

void calculator::show(const std::string& text) {
  if (Text* label = world().component<Text>(displayText)) label->text = text;
}

void calculator::OnNumberClick(std::string number) {
  // Exactly one character is accepted, so "12" in a single call is ignored.
  const bool digit = number.size() == 1 && number[0] >= '0' && number[0] <= '9';
  const bool point = number == "." && currentInput.find('.') == std::string::npos;
  if (!digit && !point) return;
  currentInput += number;
  show(currentInput);
}

void calculator::OnOperatorClick(std::string operatorSymbol) {
  if (currentInput.empty() || !find_operation(operatorSymbol)) return;
  const std::optional<float> x = parse_float(currentInput);
  if (!x) return;   // a lone "." is not a number
  // A pending operation is finished first, so 5 + 3 + 2 = reads 10, not 5.
  const Operation* pending = find_operation(currentOperator);
  // Strictly left to right: 8 - 3 * 2 = stores 8, then 5 at the "*", and shows 10.
  result = pending ? pending->apply(result, *x) : *x;
  if (pending) show(format_number(result));
  currentInput.clear();
  currentOperator = std::move(operatorSymbol);
}

void calculator::OnEqualClick() {
  const Operation* pending = find_operation(currentOperator);
  if (currentInput.empty() || !pending) return;
  const std::optional<float> x = parse_float(currentInput);
  if (!x) return;
  // `pending` points into the constant table, not into currentOperator, so clearing that string
  // below cannot affect it.
  result = pending->apply(result, *x);
  show(format_number(result));
  currentInput.clear();
  currentOperator.clear();
}

void calculator::RemoveLastNumber() {
  if (currentInput.empty()) return;
  currentInput.pop_back();
  show(currentInput);
}

void calculator::OnClearClick() {
  currentInput.clear();
  currentOperator.clear();
  result = 0.0f;
  show("0");
}

void calculator::on_enable() {
  // The first one enabled keeps the place; a later calculator gets it only if enabled after that
  // one is destroyed.
  if (!_instance) _instance = this;
}

void calculator::on_disable() {
  show("");
  currentInput.clear();
}

void calculator::on_destroy() {
  if (_instance == this) _instance = nullptr;
}

void calculator::describe(Describe<calculator>& d) {
  d.op(MEMBER(OnNumberClick))
      .op(MEMBER(OnOperatorClick))
      .op(MEMBER(OnEqualClick))
      .op(MEMBER(RemoveLastNumber))
      .op(MEMBER(OnClearClick))
      .field(MEMBER(currentInput))
      .field(MEMBER(result))
      .field(MEMBER(currentOperator))
      .ref(MEMBER(displayText));
}

}  // namespace dealership
