/*
 * Loads a data file into a RapidJSON tree and copies values out of it into typed fields, keeping
 * one error for the whole load. A keyed read first goes through member, which finds the value or
 * records why it cannot, then through the type and range checks; the out parameter is written
 * last, so a failed read leaves it as it was. The error text is also the stop flag: once it is set
 * later reads return early, so a caller may chain many reads and test ok() once. parse_json_file
 * reports into the same object, which turns the reads after a failed parse into no-ops.
 */
#include "scenes/json_fields.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

#include "platform/text_format.h"

namespace dealership {

void JsonFields::fail(const std::string& path, const std::string& reason) {
  if (!error_.empty()) return;
  // An empty path stands for the file as a whole and drops the middle part, as in "cars.json:
  // cannot be read".
  error_ = file_ + ": " + (path.empty() ? "" : path + ": ") + reason;
}

// The root has an empty path, so its keys get no leading dot: "" and "cars" give "cars", while
// "cars[3]" and "price" give "cars[3].price".
std::string JsonFields::join(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string JsonFields::index(const std::string& path, std::size_t i) {
  return path + "[" + std::to_string(i) + "]";
}

const Json* json_member(const Json& obj, std::string_view key) {
  // From the end: a key given twice keeps its last value, as a reader of the file expects.
  for (auto it = obj.MemberEnd(); it != obj.MemberBegin();) {
    // MemberEnd is one past the last member, so the step back comes before the read; an empty
    // object never gets here.
    --it;
    const Json& name = it->name;
    // Equal lengths are required first, so memcmp stays inside both buffers and a name holding a
    // NUL is compared whole.
    if (name.GetStringLength() == key.size() && std::memcmp(name.GetString(), key.data(), key.size()) == 0) {
      return &it->value;
    }
  }
  return nullptr;
}

// The way in for the keyed reads. The pointer it returns points into the document's tree, so it is
// good only while that document lives. The object test must come before json_member, which walks
// members and may not be given any other kind of value.
const Json* JsonFields::member(const Json& obj, const std::string& path, std::string_view key) {
  if (!ok()) return nullptr;
  if (!obj.IsObject()) {
    fail(path, "expected an object");
    return nullptr;
  }
  const Json* found = json_member(obj, key);
  if (!found) fail(join(path, key), "missing");
  return found;
}

namespace {

// A whole number as written (no fraction or exponent), of any size.
bool json_is_integer(const Json& v) { return v.IsInt64() || v.IsUint64(); }

}  // namespace

void JsonFields::read(const Json& obj, const std::string& path, std::string_view key, int& out) {
  const Json* v = member(obj, path, key);
  if (!v) return;
  // Two tests, two messages: 3.5 or 1e3 stops here, while 3000000000 is a whole number but too big
  // for an int and is reported by the next line as out of range.
  if (!json_is_integer(*v)) return fail(join(path, key), "expected an integer");
  if (!v->IsInt()) return fail(join(path, key), "out of range");
  out = v->GetInt();
}

// The path comes as a callable and is asked for only in the failing branches.
template <class Where>
bool JsonFields::number_at(const Json& v, const Where& where, float& out) {
  if (!ok()) return false;
  if (!v.IsNumber()) {
    fail(where(), "expected a number");
    return false;
  }
  // Read wide first: narrowing a double past the float range is an infinity (or worse).
  const double wide = v.GetDouble();
  // 1e39 is a finite double but above the largest float (about 3.4e38), so the second test is
  // needed. The first also catches a NaN, for which a greater-than comparison is false.
  if (!std::isfinite(wide) || std::fabs(wide) > std::numeric_limits<float>::max()) {
    fail(where(), "out of range for a float");
    return false;
  }
  out = static_cast<float>(wide);
  return true;
}

template <class Where>
bool JsonFields::point_at(const Json& v, const Where& where, Vec3& out) {
  if (!ok()) return false;
  if (!v.IsArray() || v.Size() != 3) {
    fail(where(), "expected [x, y, z]");
    return false;
  }
  // Filled apart from out, so a bad third coordinate does not leave a point that is half old and
  // half new.
  Vec3 read{};
  for (rapidjson::SizeType i = 0; i < 3; ++i) {
    // Adds the coordinate to the path: for "cars[2].position" and i = 1 it gives
    // "cars[2].position[1]".
    const auto at = [&] { return index(where(), i); };
    float c = 0.0f;
    if (!number_at(v[i], at, c)) return false;
    // The limit itself is allowed, and c is already known to be finite here.
    if (std::fabs(c) > kMaxCoordinate) {
      fail(at(), "must be between " + format_number(-kMaxCoordinate) + " and " + format_number(kMaxCoordinate));
      return false;
    }
    read[static_cast<int>(i)] = c;
  }
  out = read;
  return true;
}

bool JsonFields::number(const Json& v, const std::string& where, float& out) {
  return number_at(v, [&] { return where; }, out);
}

bool JsonFields::point(const Json& v, const std::string& where, Vec3& out) {
  return point_at(v, [&] { return where; }, out);
}

void JsonFields::read(const Json& obj, const std::string& path, std::string_view key, float& out) {
  if (const Json* v = member(obj, path, key)) number_at(*v, [&] { return join(path, key); }, out);
}

void JsonFields::read(const Json& obj, const std::string& path, std::string_view key, bool& out) {
  const Json* v = member(obj, path, key);
  if (!v) return;
  if (!v->IsBool()) return fail(join(path, key), "expected true or false");
  out = v->GetBool();
}

void JsonFields::read(const Json& obj, const std::string& path, std::string_view key, std::string& out) {
  const Json* v = member(obj, path, key);
  if (!v) return;
  if (!v->IsString()) return fail(join(path, key), "expected a string");
  out = json_text(*v);
}

void JsonFields::read(const Json& obj, const std::string& path, std::string_view key, Vec3& out) {
  if (const Json* v = member(obj, path, key)) point_at(*v, [&] { return join(path, key); }, out);
}

// Takes the result of member, where null means the error is already recorded. The entries are
// gathered in a local vector, and the first bad one ends the read with its index in the path.
template <class E>
void JsonFields::read_list(const Json* v, const std::string& path, std::string_view key, std::vector<E>& out,
                           std::size_t min_entries) {
  if (!v) return;
  if (!v->IsArray()) return fail(join(path, key), "expected a list");
  std::vector<E> read;
  read.reserve(v->Size());
  for (rapidjson::SizeType i = 0; i < v->Size(); ++i) {
    const Json& e = (*v)[i];
    if constexpr (std::is_same_v<E, int>) {
      if (!json_is_integer(e)) return fail(index(join(path, key), i), "expected an integer");
      if (!e.IsInt()) return fail(index(join(path, key), i), "out of range");
      read.push_back(e.GetInt());
    } else {
      if (!e.IsString()) return fail(index(join(path, key), i), "expected a string");
      read.push_back(json_text(e));
    }
  }
  // Counted after the entries are checked, so a list that is both short and wrong reports the
  // wrong entry.
  if (read.size() < min_entries) {
    return fail(join(path, key), "needs at least " + std::to_string(min_entries) + " entries");
  }
  out = std::move(read);
}

void JsonFields::read(const Json& obj, const std::string& path, std::string_view key, std::vector<int>& out,
                      std::size_t min_entries) {
  read_list(member(obj, path, key), path, key, out, min_entries);
}

void JsonFields::read(const Json& obj, const std::string& path, std::string_view key,
                      std::vector<std::string>& out, std::size_t min_entries) {
  read_list(member(obj, path, key), path, key, out, min_entries);
}

// Reads through the overload for V into a copy, and only a value that passes both inclusive bounds
// reaches out.
template <class V>
void JsonFields::read_within(const Json& obj, const std::string& path, std::string_view key, V& out, V lo, V hi) {
  V v = out;
  read(obj, path, key, v);
  // After a failed read v is still the caller's old value, not one from the file, so it is not
  // tested.
  if (!ok()) return;
  if (v < lo || v > hi) {
    return fail(join(path, key), "must be between " + format_number(lo) + " and " + format_number(hi));
  }
  out = v;
}

void JsonFields::read_range(const Json& obj, const std::string& path, std::string_view key, float& out, float lo,
                            float hi) {
  read_within(obj, path, key, out, lo, hi);
}

void JsonFields::read_range(const Json& obj, const std::string& path, std::string_view key, int& out, int lo,
                            int hi) {
  read_within(obj, path, key, out, lo, hi);
}

// Checks the list and its length only; the entries are left to the caller, for instance through
// number and point.
const Json* JsonFields::array(const Json& obj, const std::string& path, std::string_view key,
                              std::size_t min_entries) {
  const Json* v = member(obj, path, key);
  if (!v) return nullptr;
  if (!v->IsArray()) {
    fail(join(path, key), "expected a list");
    return nullptr;
  }
  if (v->Size() < min_entries) {
    fail(join(path, key), "needs at least " + std::to_string(min_entries) + " entries");
    return nullptr;
  }
  return v;
}

const Json* JsonFields::object(const Json& obj, const std::string& path, std::string_view key, bool optional) {
  if (!ok()) return nullptr;
  // An optional member that is absent or null gives nullptr with no error, but one of another type
  // still fails below. A caller that gets nullptr tells the two apart by ok().
  if (optional && obj.IsObject()) {
    const Json* given = json_member(obj, key);
    if (!given || given->IsNull()) return nullptr;
  }
  const Json* v = member(obj, path, key);
  if (!v) return nullptr;
  if (!v->IsObject()) {
    fail(join(path, key), "expected an object");
    return nullptr;
  }
  return v;
}

namespace {
// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
// fclose.
struct JsonFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
}  // namespace

JsonDocument parse_json_file(const std::string& path, JsonFields& fields) {
  JsonDocument doc;
  // Read whole into one buffer: a stream and its locale cost more than the reading.
  const std::unique_ptr<std::FILE, JsonFileCloser> in(std::fopen(path.c_str(), "rb"));
  std::vector<char>& text = doc.text_;
  if (in) {
    char chunk[16384];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, in.get())) > 0) text.insert(text.end(), chunk, chunk + got);
  }
  // fread returns 0 both at the end of the file and on an error; ferror tells them apart, so a
  // file read in part is not parsed.
  if (!in || std::ferror(in.get())) {
    fields.fail("", "cannot be read");
    return doc;
  }
  // A byte-order mark is not JSON, but editors write one: it is skipped. A NUL byte is
  // never JSON either, and the parse below stops at the first.
  const std::string_view whole(text.data(), text.size());
  const std::size_t from = whole.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  if (whole.find('\0') != std::string_view::npos) {
    fields.fail("", "not valid JSON");
    return doc;
  }
  // Text that is all ASCII is valid UTF-8 as it stands; only other text is checked.
  const bool ascii = std::all_of(whole.begin(), whole.end(), [](char c) { return (c & 0x80) == 0; });
  // The in-place parse needs a closing NUL. Adding it may move the buffer, so it comes after the
  // last use of whole and before the parse takes its pointer; the text must not grow after that,
  // since parsed strings point into it.
  text.push_back('\0');
  // Numbers are read exactly as strtod reads them, so every float lands where it did.
  constexpr unsigned kFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseFullPrecisionFlag;
  if (ascii) {
    doc.ParseInsitu<kFlags>(text.data() + from);
  } else {
    doc.ParseInsitu<kFlags | rapidjson::kParseValidateEncodingFlag>(text.data() + from);
  }
  if (doc.HasParseError()) {
    doc.SetNull();
    fields.fail("", "not valid JSON");
  }
  return doc;
}

}  // namespace dealership
