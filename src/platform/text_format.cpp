/*
 * Writes numbers with the shortest digits that read back to the same value, and reads them
 * strictly. The formatters for points and components are built on format_number, and the int,
 * float and double parsers on parse_number. That template is defined here, so other files can use
 * it just for the three types instantiated below.
 */
#include "platform/text_format.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <type_traits>

namespace dealership {
namespace {

template <class F>
std::string format_floating(F value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";  // also folds -0 into "0"
  // Ample for both forms: fixed is used only from 1e-5 up to 1e15, where the shortest digits take
  // a few dozen characters at most.
  char buffer[128];
  const F magnitude = std::fabs(value);
  const auto format = (magnitude >= F(1e-5) && magnitude < F(1e15)) ? std::chars_format::fixed
                                                                    : std::chars_format::general;
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
  return std::string(buffer, result.ptr);
}

}  // namespace

template <class N>
std::optional<N> parse_number(std::string_view text, NumberError* error) {
  auto refuse = [&](NumberError why) -> std::optional<N> {
    if (error) *error = why;
    return std::nullopt;
  };
  // from_chars takes a leading minus but no plus. A lone "+" becomes empty and is refused as no
  // number.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  N value{};
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, also when the number is out of
  // range. For an int, "99999999999" is therefore OutOfRange, but "99999999999x" is NotANumber.
  const bool whole = !text.empty() && result.ptr == text.data() + text.size();
  if (whole && result.ec == std::errc::result_out_of_range) return refuse(NumberError::OutOfRange);
  if (!whole || result.ec != std::errc{}) return refuse(NumberError::NotANumber);
  if constexpr (std::is_floating_point_v<N>) {
    // from_chars reads "inf" and "nan" as floating values, so they are refused here.
    if (!std::isfinite(value)) return refuse(NumberError::NotANumber);
  }
  if (error) *error = NumberError::None;
  return value;
}

template std::optional<int> parse_number<int>(std::string_view, NumberError*);
template std::optional<float> parse_number<float>(std::string_view, NumberError*);
template std::optional<double> parse_number<double>(std::string_view, NumberError*);

std::string format_number(float value) { return format_floating(value); }
std::string format_number(double value) { return format_floating(value); }
std::string format_number(int value) { return std::to_string(value); }

std::string format_components(Vec4 value) {
  return format_number(value.x) + " " + format_number(value.y) + " " + format_number(value.z) + " " +
         format_number(value.w);
}

std::string format_point(Vec3 value) {
  return "(" + format_number(value.x) + ", " + format_number(value.y) + ", " + format_number(value.z) + ")";
}

std::optional<int> parse_int(std::string_view text) { return parse_number<int>(text); }

std::optional<float> parse_float(std::string_view text) { return parse_number<float>(text); }

std::optional<double> parse_double(std::string_view text) { return parse_number<double>(text); }

// The match is exact and case-sensitive: "True" gives nullopt.
std::optional<bool> parse_bool(std::string_view text) {
  if (text == "true" || text == "on" || text == "1") return true;
  if (text == "false" || text == "off" || text == "0") return false;
  return std::nullopt;
}

}  // namespace dealership
