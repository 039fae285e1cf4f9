// Store values: the three kinds of value a SaveStore key can hold.
//
// Offers the value variant, its type tag, the row a value sits in, one change to commit
// and the error-sink type shared by the store and its SQLite backing. Does not offer any
// storage itself.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace dealership {

// Receives one human-readable message per problem (damaged file, failed commit).
using StoreErrorSink = std::function<void(const std::string& message)>;

enum class StoreType { None, Int, Float, String };

using StoreValue = std::variant<int, float, std::string>;
using StoreValues = std::map<std::string, StoreValue, std::less<>>;

// A key's row in the save file (its SQLite rowid). A commit finds each changed row by
// this number, not by comparing key texts; rows of new keys are numbered by the store.
using StoreRow = std::int64_t;

// A value loaded from the save file and the row it sits in.
struct StoredValue {
  StoreValue value;
  StoreRow row = 0;
};
using StoredValues = std::map<std::string, StoredValue, std::less<>>;

// One row to write at commit; a null value deletes the row.
struct StoreChange {
  std::string_view key;
  const StoreValue* value = nullptr;
  StoreRow row = 0;
};

// The type tag of a held value (never None).
inline StoreType type_of_value(const StoreValue& value) {
  return static_cast<StoreType>(value.index() + 1);
}

// True when both hold the same type and value; floats compare by bit pattern so
// rewriting a NaN or -0.0 is "no change" and 0.0 -> -0.0 is one.
bool same_value(const StoreValue& a, const StoreValue& b);

}  // namespace dealership
