#include "scenes/json_fields.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "fixtures/temp_dir.h"

namespace dealership {
namespace {

struct FileCase {
  const char* what;
  std::string text;
  const char* error;   // empty: the file parses
};

// A data file's text as a hand edit or an editor may leave it.
TEST(JsonFile, ParsesStrictJsonAndRefusesTheRestAsNotValid) {
  const std::string deep(100000, '[');
  const FileCase cases[] = {
      {"plain", R"({"a": [1, 2.5, "x"]})", ""},
      {"byte_order_mark", "\xEF\xBB\xBF{\"a\": 1}", ""},
      {"utf8_text", "{\"a\": \"Caf\xC3\xA9\"}", ""},
      {"broken_utf8", "{\"a\": \"Caf\xC3\"}", "f.json: not valid JSON"},
      {"nul_after_the_document", std::string("{\"a\": 1}\0{", 10), "f.json: not valid JSON"},
      {"trailing_comma", R"({"a": 1,})", "f.json: not valid JSON"},
      {"comment", "{\"a\": 1} // note", "f.json: not valid JSON"},
      {"second_document", R"({"a": 1} {"b": 2})", "f.json: not valid JSON"},
      {"number_past_a_double", R"({"a": 1e400})", "f.json: not valid JSON"},
      {"empty", "", "f.json: not valid JSON"},
      // Nesting is walked without recursion: a deep file is refused, not a crash.
      {"deep_nesting", deep, "f.json: not valid JSON"},
  };
  testing::TempDir dir("json_fields_test");
  for (const FileCase& c : cases) {
    const std::string file = (dir.path() / (std::string(c.what) + ".json")).string();
    std::ofstream(file, std::ios::binary) << c.text;
    JsonFields f("f.json");
    const JsonDocument doc = parse_json_file(file, f);
    EXPECT_EQ(f.error(), c.error) << c.what;
    EXPECT_EQ(doc.IsObject(), f.ok()) << c.what;
  }
  JsonFields missing("f.json");
  EXPECT_TRUE(parse_json_file((dir.path() / "none.json").string(), missing).IsNull());
  EXPECT_EQ(missing.error(), "f.json: cannot be read");
}

JsonDocument parsed(const std::string& text) {
  JsonDocument doc;
  doc.Parse(text.c_str());
  return doc;
}

TEST(JsonFields, ARepeatedKeyKeepsItsLastValue) {
  const JsonDocument doc = parsed(R"({"yaw": 10, "name": "a", "yaw": 20})");
  JsonFields f("f.json");
  float yaw = 0;
  f.read(doc, "", "yaw", yaw);
  EXPECT_TRUE(f.ok()) << f.error();
  EXPECT_EQ(yaw, 20.0f);
}

// Whole numbers land only where they fit: a list entry past 32 bits is refused, never
// wrapped into a small or negative one.
TEST(JsonFields, IntegersOutsideThirtyTwoBitsAreOutOfRange) {
  const JsonDocument doc =
      parsed(R"({"one": 4294967297, "list": [1, -3000000000], "big": 18446744073709551615, "half": 2.5})");
  const std::pair<const char*, const char*> scalars[] = {
      {"one", "f.json: one: out of range"},
      {"big", "f.json: big: out of range"},
      {"half", "f.json: half: expected an integer"},
  };
  for (auto [key, error] : scalars) {
    JsonFields f("f.json");
    int out = 7;
    f.read(doc, "", key, out);
    EXPECT_EQ(f.error(), error);
    EXPECT_EQ(out, 7) << key;
  }
  JsonFields f("f.json");
  std::vector<int> list;
  f.read(doc, "", "list", list);
  EXPECT_EQ(f.error(), "f.json: list[1]: out of range");
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace dealership
