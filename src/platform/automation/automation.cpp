/*
 * Interprets a script one line at a time: the line is trimmed, its first word picks a command from
 * a table, and the command's Reply is printed and flushed. Inputs still queued get a frame of
 * their own before a command that reads or prepares state, so its answer reflects them. `expect`
 * runs a query through the same path and compares the text. Errors and mismatches set failed_,
 * which finish() turns into the exit code.
 */
#include "platform/automation/automation.h"

#include <cassert>
#include <exception>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <type_traits>

#include "platform/automation/command.h"
#include "platform/text_format.h"

namespace dealership {
namespace {

using automation::Args;
using automation::Command;
using automation::Reply;

// Every command by name, built once from the group tables.
const std::map<std::string_view, const Command*>& command_table() {
  // The map holds views and pointers into the group tables, so their storage must stay alive as
  // long as it does. emplace keeps the first entry for a name: on a duplicate, the earlier group
  // wins.
  static const auto table = [] {
    std::map<std::string_view, const Command*> byName;
    for (auto group : {automation::widget_commands(), automation::world_commands(), automation::state_commands()}) {
      for (const Command& c : group) byName.emplace(c.name, &c);
    }
    return byName;
  }();
  return table;
}

std::pair<std::string_view, std::string_view> split_name(std::string_view text) {
  const auto blank = text.find_first_of(" \t");
  if (blank == std::string_view::npos) return {text, {}};
  return {text.substr(0, blank), automation::trim(text.substr(blank + 1))};
}

// Where `expect QUERY == VALUE` splits: the first " ==" followed by a blank or the end.
std::optional<std::size_t> expect_separator(std::string_view text) {
  // In "a ==b == c" the match at 1 is followed by 'b' and skipped, and the one at 5 is returned.
  for (std::size_t at = text.find(" =="); at != std::string_view::npos; at = text.find(" ==", at + 1)) {
    const std::size_t after = at + 3;
    if (after == text.size() || text[after] == ' ' || text[after] == '\t') return at;
  }
  return std::nullopt;
}

}  // namespace

namespace automation {

std::string Args::text_after(std::size_t n) const {
  // Word ends are offsets into raw, so the cut keeps the spacing of what follows as written. n
  // must not exceed the number of words.
  const std::size_t start = n == 0 ? 0 : words[n - 1].end;
  const std::string_view rest = trim(raw.substr(std::min(start, raw.size())));
  // The parsed word is used only if it is the last one and reaches the end of raw; `"a" b` is two
  // words, so with n = 0 it goes through unescape_value whole.
  if (words.size() == n + 1 && !rest.empty() && rest.front() == '"' && words[n].end == raw.size()) {
    return words[n].text;
  }
  return unescape_value(rest);
}

void run_input_frame(Session& s) { s.driver.advance_frame(s.options.frame_seconds); }

template <class N>
std::optional<N> read_number(std::string_view text, std::string& error, std::string_view noun) {
  constexpr std::string_view kType = std::is_same_v<N, int> ? "an int" : std::is_same_v<N, float> ? "a float" : "a double";
  // `error` is written only on failure. The noun changes just the "is not" message; a range error
  // names the type N instead.
  NumberError why = NumberError::None;
  const std::optional<N> value = parse_number<N>(text, &why);
  if (value) return value;
  const std::string quoted = "'" + std::string(text) + "'";
  if (why == NumberError::OutOfRange) {
    error = quoted + " is out of range for " + std::string(kType);
  } else {
    error = quoted + " is not " + std::string(noun.empty() ? (std::is_same_v<N, int> ? "an int" : "a number") : noun);
  }
  return std::nullopt;
}

// The template's body is in this source file, so other files can link only the types instantiated
// here; a new number type needs its own line.
template std::optional<int> read_number<int>(std::string_view, std::string&, std::string_view);
template std::optional<float> read_number<float>(std::string_view, std::string&, std::string_view);
template std::optional<double> read_number<double>(std::string_view, std::string&, std::string_view);

}  // namespace automation

// Session keeps a reference to its options, so it is given the member options_ and not the
// parameter, which ends with the constructor.
Automation::Automation(World& world, FrameDriver& driver, AutomationOptions options)
    : world_(world),
      options_(options),
      session_(std::make_unique<automation::Session>(automation::Session{world, driver, options_})) {
  assert(options_.frame_seconds > 0 && "Automation: a frame must last some time");
}

// Defined here because unique_ptr needs the complete Session to delete it, and the header only
// declares that type.
Automation::~Automation() = default;

bool Automation::quit_requested() const { return session_->quit; }

bool Automation::run_line(std::string_view line, std::ostream& out) {
  // Counted before any early return, so reported numbers match the script's own lines, comments
  // and blanks included.
  ++line_;
  if (session_->quit) return false;
  const std::string_view text = automation::trim(line);
  if (text.empty() || text.front() == '#') return true;
  bool printed = false;
  Reply reply;
  try {
    // A load that waits for a window's loading screen is built before the script looks,
    // as headless builds it at the end of its frame.
    world_.finish_scene_load();
    // Inside the try block, so an exception thrown by the input frame also becomes an error reply
    // and the script goes on.
    run_queued_inputs(split_name(text).first);
    reply = split_name(text).first == "expect" ? run_expect(split_name(text).second, out, printed)
                                               : run_command(text);
  } catch (const std::exception& e) {
    reply = automation::failure(std::string("internal error: ") + e.what());
  }
  // A failed `expect` has already written its FAIL line; printing its reply too would give two
  // results for one command.
  if (!printed) print(reply, out);
  if (!session_->quit && world_.quit_requested()) {
    // The game itself quit (its quit button): the application ends as the player saw it.
    world_.send_quit();
    // Also keeps finish() from sending the quit notice a second time.
    session_->quit = true;
    out << "quit\n";
  }
  out.flush();
  return !session_->quit;
}

void Automation::run_queued_inputs(std::string_view name) {
  if (world_.input_queue().empty() || world_.quit_requested()) return;
  const auto& table = command_table();
  const auto found = table.find(name);
  // `expect` is named here because run_line dispatches it without the table. An unknown name
  // leaves the queue alone, but a command with a wrong word count still runs the frame, as words
  // are counted later.
  if (name != "expect" && (found == table.end() || found->second->timing != automation::Timing::AfterInputs)) return;
  // What a query or set-up command sees includes the inputs before it: their frame runs.
  automation::run_input_frame(*session_);
}

Reply Automation::run_command(std::string_view text) {
  const auto [name, raw] = split_name(text);
  const auto& table = command_table();
  const auto found = table.find(name);
  if (found == table.end()) return automation::failure("unknown command '" + std::string(name) + "'");
  const Command& command = *found->second;
  auto words = automation::split_words(raw);
  if (!words) return automation::failure("a quote is not closed");
  const int count = static_cast<int>(words->size());
  if (count < command.min_words || (command.max_words != automation::kAnyWords && count > command.max_words)) {
    return automation::failure("usage: " + std::string(command.usage));
  }
  // Checked before the command runs, so a refused `expect` has not carried out the command it
  // names.
  if (session_->in_expect && !command.query) {
    return automation::failure("'" + std::string(name) + "' is not a query: expect takes one that prints a value");
  }
  const Args args{raw, std::move(*words)};
  Reply reply = command.run(*session_, args);
  // A queueing command can run twice for one line, so it must change nothing before it returns an
  // error. If `press A` opens a panel holding B, a following `press B` fails at first and succeeds
  // after A's frame.
  if (reply.kind == Reply::Kind::Error && command.timing == automation::Timing::Queues &&
      !world_.input_queue().empty() && !world_.quit_requested()) {
    // Refused while earlier inputs wait: their frame may show what this one names.
    automation::run_input_frame(*session_);
    reply = command.run(*session_, args);
  }
  return reply;
}

Reply Automation::run_expect(std::string_view text, std::ostream& out, bool& printed) {
  const auto separator = expect_separator(text);
  if (!separator) return automation::failure("usage: expect QUERY == VALUE");
  session_->in_expect = true;
  Reply got;
  // The flag is cleared on the throwing path as well; left set, it would make later non-query
  // commands be refused. run_line catches the rethrown exception.
  try {
    got = run_command(automation::trim(text.substr(0, *separator)));
  } catch (...) {
    session_->in_expect = false;
    throw;
  }
  session_->in_expect = false;
  if (got.kind == Reply::Kind::Error) return got;
  if (got.kind == Reply::Kind::List) return automation::failure("expect takes a query with a one-line answer");
  const std::string_view expected_raw = automation::trim(text.substr(*separator + 3));
  // An unclosed quote gives no words here, so text_after(0) takes the value as written instead of
  // failing.
  const Args written{expected_raw, automation::split_words(expected_raw).value_or(std::vector<automation::Word>{})};
  const std::string expected = written.text_after(0);
  // Compared as text, not as numbers: an answer of "1" does not match "1.0".
  if (got.text == expected) return automation::ok();
  failed_ = true;
  out << "FAIL line " << line_ << ": expected " << automation::escape_value(expected) << " got "
      << automation::escape_value(got.text) << '\n';
  printed = true;
  return got;
}

void Automation::print(const Reply& reply, std::ostream& out) {
  switch (reply.kind) {
    case Reply::Kind::Value:
      out << automation::escape_value(reply.text) << '\n';
      break;
    case Reply::Kind::List:
      // Entries are indented so "end" can never be mistaken for one.
      for (const std::string& entry : reply.lines) out << "  " << automation::escape_value(entry) << '\n';
      out << "end\n";
      break;
    case Reply::Kind::Error:
      // Set at printing, so this one place covers errors from parsing, from commands and from
      // caught exceptions.
      failed_ = true;
      out << "error: line " << line_ << ": " << automation::escape_value(reply.text) << '\n';
      break;
  }
}

int Automation::run_script_stream(std::istream& in, std::ostream& out) {
  std::string line;
  while (std::getline(in, line)) {
    if (!run_line(line, out)) break;
  }
  return finish();
}

int Automation::finish() {
  if (!finished_) {
    finished_ = true;
    if (!session_->quit) world_.send_quit();
  }
  return failed_ ? 1 : 0;
}

}  // namespace dealership
