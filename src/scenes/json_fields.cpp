#include "scenes/json_fields.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>

#include "platform/text_format.h"

namespace dealership {

void JsonFields::fail(const std::string& path, const std::string& reason) {
  if (!error_.empty()) return;
  error_ = file_ + ": " + (path.empty() ? "" : path + ": ") + reason;
}

std::string JsonFields::join(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string JsonFields::index(const std::string& path, std::size_t i) {
  return path + "[" + std::to_string(i) + "]";
}

const Json* JsonFields::member(const Json& obj, const std::string& path, std::string_view key) {
  if (!ok()) return nullptr;
  if (!obj.is_object()) {
    fail(path, "expected an object");
    return nullptr;
  }
  auto it = obj.find(key);
  if (it == obj.end()) {
    fail(join(path, key), "missing");
    return nullptr;
  }
  return &*it;
}

void JsonFields::read(const Json& obj, const std::string& path, std::string_view key, int& out) {
  const Json* v = member(obj, path, key);
  if (!v) return;
  if (!v->is_number_integer()) return fail(join(path, key), "expected an integer");
  const auto wide = v->get<long long>();
  if (wide < INT32_MIN || wide > INT32_MAX) return fail(join(path, key), "out of range");
  out = static_cast<int>(wide);
}

bool JsonFields::number(const Json& v, const std::string& where, float& out) {
  if (!ok()) return false;
  if (!v.is_number()) {
    fail(where, "expected a number");
    return false;
  }
  // Read wide first: narrowing a double past the float range is an infinity (or worse).
  const double wide = v.get<double>();
  if (!std::isfinite(wide) || std::fabs(wide) > std::numeric_limits<float>::max()) {
    fail(where, "out of range for a float");
    return false;
  }
  out = static_cast<float>(wide);
  return true;
}

bool JsonFields::point(const Json& v, const std::string& where, Vec3& out) {
  if (!ok()) return false;
  if (!v.is_array() || v.size() != 3) {
    fail(where, "expected [x, y, z]");
    return false;
  }
  Vec3 read{};
  for (std::size_t i = 0; i < 3; ++i) {
    float c = 0.0f;
    if (!number(v[i], index(where, i), c)) return false;
    if (std::fabs(c) > kMaxCoordinate) {
      fail(index(where, i), "must be between " + format_number(-kMaxCoordinate) + " and " + format_number(kMaxCoordinate));
      return false;
    }
    read[static_cast<int>(i)] = c;
  }
  out = read;
  return true;
}

void JsonFields::read(const Json& obj, const std::string& path, std::string_view key, float& out) {
  if (const Json* v = member(obj, path, key)) number(*v, join(path, key), out);
}

void JsonFields::read(const Json& obj, const std::string& path, std::string_view key, bool& out) {
  const Json* v = member(obj, path, key);
  if (!v) return;
  if (!v->is_boolean()) return fail(join(path, key), "expected true or false");
  out = v->get<bool>();
}

void JsonFields::read(const Json& obj, const std::string& path, std::string_view key, std::string& out) {
  const Json* v = member(obj, path, key);
  if (!v) return;
  if (!v->is_string()) return fail(join(path, key), "expected a string");
  out = v->get<std::string>();
}

void JsonFields::read(const Json& obj, const std::string& path, std::string_view key, Vec3& out) {
  if (const Json* v = member(obj, path, key)) point(*v, join(path, key), out);
}

template <class E>
static void read_list(JsonFields& f, const Json* v, const std::string& where, std::vector<E>& out,
                      std::size_t min_entries) {
  if (!v) return;
  if (!v->is_array()) return f.fail(where, "expected a list");
  std::vector<E> read;
  for (std::size_t i = 0; i < v->size(); ++i) {
    const Json& e = (*v)[i];
    if constexpr (std::is_same_v<E, int>) {
      if (!e.is_number_integer()) return f.fail(JsonFields::index(where, i), "expected an integer");
    } else {
      if (!e.is_string()) return f.fail(JsonFields::index(where, i), "expected a string");
    }
    read.push_back(e.get<E>());
  }
  if (read.size() < min_entries) {
    return f.fail(where, "needs at least " + std::to_string(min_entries) + " entries");
  }
  out = std::move(read);
}

void JsonFields::read(const Json& obj, const std::string& path, std::string_view key, std::vector<int>& out,
                      std::size_t min_entries) {
  read_list(*this, member(obj, path, key), join(path, key), out, min_entries);
}

void JsonFields::read(const Json& obj, const std::string& path, std::string_view key,
                      std::vector<std::string>& out, std::size_t min_entries) {
  read_list(*this, member(obj, path, key), join(path, key), out, min_entries);
}

template <class V>
static void read_within(JsonFields& f, const Json& obj, const std::string& path, std::string_view key, V& out,
                        V lo, V hi) {
  V v = out;
  f.read(obj, path, key, v);
  if (!f.ok()) return;
  if (v < lo || v > hi) {
    return f.fail(JsonFields::join(path, key),
                  "must be between " + format_number(lo) + " and " + format_number(hi));
  }
  out = v;
}

void JsonFields::read_range(const Json& obj, const std::string& path, std::string_view key, float& out, float lo,
                            float hi) {
  read_within(*this, obj, path, key, out, lo, hi);
}

void JsonFields::read_range(const Json& obj, const std::string& path, std::string_view key, int& out, int lo,
                            int hi) {
  read_within(*this, obj, path, key, out, lo, hi);
}

const Json* JsonFields::array(const Json& obj, const std::string& path, std::string_view key,
                              std::size_t min_entries) {
  const Json* v = member(obj, path, key);
  if (!v) return nullptr;
  if (!v->is_array()) {
    fail(join(path, key), "expected a list");
    return nullptr;
  }
  if (v->size() < min_entries) {
    fail(join(path, key), "needs at least " + std::to_string(min_entries) + " entries");
    return nullptr;
  }
  return v;
}

const Json* JsonFields::object(const Json& obj, const std::string& path, std::string_view key, bool optional) {
  if (!ok()) return nullptr;
  if (optional && obj.is_object() && !obj.contains(key)) return nullptr;
  if (optional && obj.is_object() && obj.at(key).is_null()) return nullptr;
  const Json* v = member(obj, path, key);
  if (!v) return nullptr;
  if (!v->is_object()) {
    fail(join(path, key), "expected an object");
    return nullptr;
  }
  return v;
}

namespace {
struct JsonFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
}  // namespace

Json parse_json_file(const std::string& path, JsonFields& fields) {
  // Read whole into one buffer: a stream and its locale cost more than the reading.
  const std::unique_ptr<std::FILE, JsonFileCloser> in(std::fopen(path.c_str(), "rb"));
  std::string text;
  if (in) {
    char chunk[16384];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, in.get())) > 0) text.append(chunk, got);
  }
  if (!in || std::ferror(in.get())) {
    fields.fail("", "cannot be read");
    return nullptr;
  }
  Json doc = Json::parse(text.data(), text.data() + text.size(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    fields.fail("", "not valid JSON");
    return nullptr;
  }
  return doc;
}

}  // namespace dealership
