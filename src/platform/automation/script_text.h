// Reading and writing the text of protocol lines: words, quoted words, escapes.
//
// A word is a run of non-blank characters, or a "double-quoted" run that may hold
// blanks (\" and \\ inside quotes). Values printed on a result line escape backslash,
// line breaks and tabs (\\ \n \r \t) so every result stays on one line; text arguments
// are unescaped the same way. Does not offer: command meanings (see automation.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dealership::automation {

struct Word {
  std::string text;        // unquoted and unescaped
  std::size_t end = 0;     // offset just past the word in the line it came from
};

// Blanks (spaces, tabs, CR, LF) cut from both ends.
std::string_view trim(std::string_view text);
// Every word of `line`; nullopt when a quote is left open.
std::optional<std::vector<Word>> split_words(std::string_view line);
// The value as it goes on a result line (one line, escapes as above).
std::string escape_value(std::string_view value);
// The reverse of escape_value; unknown escapes stay as written.
std::string unescape_value(std::string_view text);
// `text` as one word that split_words reads back exactly (quoted when it must be).
std::string word_argument(std::string_view text);
// `text` as a text argument (the rest of a line) that reads back exactly.
std::string text_argument(std::string_view text);

}  // namespace dealership::automation
