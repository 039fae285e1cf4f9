/*
 * Splits protocol lines into words and writes text in the forms those lines use. Two schemes meet
 * here: split_words and word_argument share quoting, where a backslash escapes only a quote or
 * another backslash, while escape_value and unescape_value share the codes for line breaks and
 * tabs. text_argument chooses between the two for text that ends a line.
 */
#include "platform/automation/script_text.h"

#include <algorithm>

namespace dealership::automation {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string_view trim(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<std::vector<Word>> split_words(std::string_view line) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && is_blank(line[i])) ++i;
    if (i == line.size()) return words;
    Word word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // Before any other character a backslash is plain text, so a quoted \n stays two
        // characters here.
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          word.text += line[i++];
        } else {
          word.text += c;
        }
      }
      if (!closed) return std::nullopt;
    } else {
      while (i < line.size() && !is_blank(line[i])) word.text += line[i++];
    }
    // For `"a b" c` the first end is 5, just past the closing quote. That quote ends the word even
    // with no blank after it.
    word.end = i;
    words.push_back(std::move(word));
  }
}

std::string escape_value(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  return out;
}

std::string unescape_value(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    switch (text[i + 1]) {
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      default: out += text[i]; continue;   // not an escape: keep the backslash
    }
    // Steps over the letter just decoded; the default case skips this, so the q of \q is copied on
    // the next pass.
    ++i;
  }
  return out;
}

std::string word_argument(std::string_view text) {
  // Unquoted empty text would vanish, and a leading quote would open a quoted word. A quote
  // further in, as in a"b, may stay bare because split_words tests only the first character.
  const bool plain = !text.empty() && text.front() != '"' &&
                     std::ranges::none_of(text, [](char c) { return is_blank(c); });
  if (plain) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string text_argument(std::string_view text) {
  const bool plain = !text.empty() && !is_blank(text.front()) && !is_blank(text.back()) &&
                     text.find('"') == std::string_view::npos;
  // Escapes keep line breaks on the line; a quoted word keeps blanks at the ends and quotes.
  return plain ? escape_value(text) : word_argument(text);
}

}  // namespace dealership::automation
