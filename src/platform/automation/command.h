// What one protocol command is: its name, its usage, how many words it takes, whether
// `expect` may ask it, and the function that runs it. Internal to the interpreter;
// scripts see only the names (docs/automation.md).
//
// Commands return a Reply and never print: the interpreter frames and numbers the
// output, so every command answers in the same shape.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/frame_driver.h"
#include "platform/automation/script_text.h"

namespace dealership {
struct AutomationOptions;
}

namespace dealership::automation {

struct Reply {
  enum class Kind { Value, List, Error };
  Kind kind = Kind::Value;
  std::string text;                 // Value: the result; Error: the reason
  std::vector<std::string> lines;   // List: one entry per line
};

inline Reply ok() { return {Reply::Kind::Value, "ok", {}}; }
inline Reply value(std::string text) { return {Reply::Kind::Value, std::move(text), {}}; }
inline Reply listing(std::vector<std::string> lines) { return {Reply::Kind::List, {}, std::move(lines)}; }
inline Reply failure(std::string reason) { return {Reply::Kind::Error, std::move(reason), {}}; }

// What commands share for the length of a script.
struct Session {
  World& world;
  FrameDriver& driver;
  const AutomationOptions& options;
  bool quit = false;        // `quit` ran (or a refused store-clear): the script ends
  bool in_expect = false;   // the command runs as the query of an `expect`
};

// Runs the frame that applies the queued inputs now.
void run_input_frame(Session& s);

// The words after the command name.
struct Args {
  std::string_view raw;     // as written, trimmed
  std::vector<Word> words;
  std::size_t size() const { return words.size(); }
  const std::string& operator[](std::size_t i) const { return words[i].text; }
  // The text after the first n words: a single "quoted" word gives its contents,
  // anything else is taken as written (trimmed) with escapes undone.
  std::string text_after(std::size_t n) const;
};

using CommandFn = Reply (*)(Session&, const Args&);

// How a command meets inputs still queued for the next frame.
enum class Timing {
  AfterInputs,   // runs the frame that applies them first (queries, set-up, notices)
  Queues,        // an input command: checks what it can now, then queues (input_queue.h)
  RunsFrames,    // passes time: the queued inputs go into its first frame
};

struct Command {
  std::string_view name;
  std::string_view usage;   // shown with a wrong word count
  int min_words = 0;
  int max_words = 0;        // kAnyWords: no upper bound
  bool query = false;       // answers with a value `expect` can compare
  CommandFn run = nullptr;
  Timing timing = Timing::AfterInputs;
};

inline constexpr int kAnyWords = -1;

// The command tables, one per group.
std::span<const Command> widget_commands();   // press, slide, text, buttons, tree, ...
std::span<const Command> world_commands();    // time, scenes, clock, notices, transforms, input
std::span<const Command> state_commands();    // call, get, set, store, events, log

// The one reader of the commands' numbers: the whole word, read in the type it lands
// in (int, float or double) and finite, a leading '+' allowed. Otherwise nullopt and
// `error` says why: "'x' is not <noun>" (noun: "a number", or "an int" for int) or
// "'1e39' is out of range for a float".
template <class N>
std::optional<N> read_number(std::string_view text, std::string& error, std::string_view noun = {});

}  // namespace dealership::automation
