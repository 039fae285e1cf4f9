// Number <-> text as the game shows and reads it.
//
// Numbers in labels and chat lines are written in shortest decimal form (9355, 0.5,
// 12.25), never in exponent form for the magnitudes money and clocks reach. Parsing is
// strict: the whole text must be the number, otherwise the result is empty.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/math.h"

namespace dealership {

std::string format_number(float value);
std::string format_number(double value);
std::string format_number(int value);
// The four components in that form, space-separated ("1 0.5 0 1"): colours as the
// protocol shows them.
std::string format_components(Vec4 value);
// A point as messages show it: "(1, 0.5, -2)".
std::string format_point(Vec3 value);

// Why a text is no number of the type asked for.
enum class NumberError { None, NotANumber, OutOfRange };
// The one number parser: the whole text as an N (int, float or double), a leading '+'
// allowed, finite (so "nan", "inf" and "1e39" for a float are refused); otherwise
// nullopt and, when given, `error` says whether it is no number or beyond N.
template <class N>
std::optional<N> parse_number(std::string_view text, NumberError* error = nullptr);
std::optional<int> parse_int(std::string_view text);
std::optional<float> parse_float(std::string_view text);
std::optional<double> parse_double(std::string_view text);
// "true"/"false", "on"/"off", "1"/"0".
std::optional<bool> parse_bool(std::string_view text);

}  // namespace dealership
