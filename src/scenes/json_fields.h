// Typed reads from a parsed JSON document that report the first problem with the
// file name and JSON path: "assets/cars.json: totallCarList[3].bidPrice: needs at
// least 4 entries".
//
// Offers: JsonFields (read int/float/bool/string/lists/vec3 into definition structs;
// after the first error every read is a no-op and ok() is false). Every number is
// checked in the type it lands in: an int within 32 bits, a float finite as a float,
// a point's coordinates within ±kMaxCoordinate, so no reader ever sees an infinity.
// Paths are only spelt out for the error: a read that succeeds builds no text.
// Does not offer: writing JSON, or schema files.
//
// The data files are parsed by RapidJSON (strict JSON, UTF-8 checked, no recursion, so
// a deeply nested file cannot exhaust the stack): a start-up parses them all, and a
// document tree of its own pool costs a fraction of one of separately allocated nodes.
#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace dealership {

using Json = rapidjson::Value;
class JsonFields;

// A parsed data file. Its strings point into its own copy of the text, parsed in place
// (no string is copied out of it), and the text moves with it.
class JsonDocument : public rapidjson::Document {
 public:
  JsonDocument() = default;
  JsonDocument(JsonDocument&&) = default;
  JsonDocument& operator=(JsonDocument&&) = delete;

 private:
  friend JsonDocument parse_json_file(const std::string& path, JsonFields& fields);
  std::vector<char> text_;   // a vector, not a string: a move keeps its buffer where it is
};

// metres: far past any town, and near enough that squared distances stay finite floats.
inline constexpr float kMaxCoordinate = 100000.0f;

class JsonFields {
 public:
  explicit JsonFields(std::string file_label) : file_(std::move(file_label)) {}

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // Records "file: path: reason" unless an earlier error is already held.
  void fail(const std::string& path, const std::string& reason);

  // Each read: `obj[key]` must exist with the right type; `path` names obj.
  void read(const Json& obj, const std::string& path, std::string_view key, int& out);
  void read(const Json& obj, const std::string& path, std::string_view key, float& out);
  void read(const Json& obj, const std::string& path, std::string_view key, bool& out);
  void read(const Json& obj, const std::string& path, std::string_view key, std::string& out);
  void read(const Json& obj, const std::string& path, std::string_view key, Vec3& out);
  void read(const Json& obj, const std::string& path, std::string_view key, std::vector<int>& out,
            std::size_t min_entries = 0);
  void read(const Json& obj, const std::string& path, std::string_view key, std::vector<std::string>& out,
            std::size_t min_entries = 0);
  // A number within [lo, hi].
  void read_range(const Json& obj, const std::string& path, std::string_view key, float& out, float lo, float hi);
  void read_range(const Json& obj, const std::string& path, std::string_view key, int& out, int lo, int hi);
  // A list's element at `where`: a number finite as a float / [x, y, z] within
  // ±kMaxCoordinate. False (and the error) otherwise.
  bool number(const Json& v, const std::string& where, float& out);
  bool point(const Json& v, const std::string& where, Vec3& out);
  // The array at obj[key] (nullptr and an error when missing or not an array).
  const Json* array(const Json& obj, const std::string& path, std::string_view key, std::size_t min_entries = 0);
  // The object at obj[key], or nullptr (with an error unless optional).
  const Json* object(const Json& obj, const std::string& path, std::string_view key, bool optional = false);

  static std::string join(const std::string& path, std::string_view key);
  static std::string index(const std::string& path, std::size_t i);

 private:
  const Json* member(const Json& obj, const std::string& path, std::string_view key);
  template <class Where>
  bool number_at(const Json& v, const Where& where, float& out);
  template <class Where>
  bool point_at(const Json& v, const Where& where, Vec3& out);
  template <class E>
  void read_list(const Json* v, const std::string& path, std::string_view key, std::vector<E>& out,
                 std::size_t min_entries);
  template <class V>
  void read_within(const Json& obj, const std::string& path, std::string_view key, V& out, V lo, V hi);

  std::string file_;
  std::string error_;
};

// obj's member `key` (the last one when a hand edit repeats it), or nullptr; obj must
// be an object.
const Json* json_member(const Json& obj, std::string_view key);
// A string value's text (it may hold NULs).
inline std::string json_text(const Json& v) { return std::string(v.GetString(), v.GetStringLength()); }

// Reads and parses a file; on failure `fields` holds "file: reason" and the result is null.
JsonDocument parse_json_file(const std::string& path, JsonFields& fields);

}  // namespace dealership
