// The headless automation protocol: a script of one command per line drives the game.
//
// Offers: Automation, which runs lines against a World and prints one result per
// command (a value, "ok", a framed list, "FAIL line N: ..." or "error: line N: ..."),
// flushing after each, so another program can drive the game through a pipe. Time
// passes only through a FrameDriver, so the window front end reuses this interpreter
// with a driver that also draws. The command reference is docs/automation.md.
// Same script, seed and --clock: byte-identical output.
// Does not offer: reading files or options (the app does), or game knowledge.
#pragma once

#include <iosfwd>
#include <memory>
#include <string_view>

#include "platform/automation/frame_driver.h"

namespace dealership {

struct AutomationOptions {
  bool allow_set = false;              // `set` and `velocity` are refused without it
  bool players_save = false;           // the store is the player's own save: `store-clear` refuses
  double frame_seconds = 1.0 / 60.0;   // real seconds per frame that a command runs
};

namespace automation {
struct Session;
struct Reply;
}

class Automation {
 public:
  Automation(World& world, FrameDriver& driver, AutomationOptions options = {});
  ~Automation();
  Automation(const Automation&) = delete;
  Automation& operator=(const Automation&) = delete;

  // Runs one line (lines are numbered 1, 2, ... in call order; comments and blank
  // lines count) and writes its result to `out`, flushed. Returns false once `quit`
  // has run: later lines are ignored.
  bool run_line(std::string_view line, std::ostream& out);
  // Runs every line of `in` until its end or `quit`, then returns finish().
  int run_script_stream(std::istream& in, std::ostream& out);
  // Ends the run: sends the quit notice (with its store commit) unless `quit` did.
  // Returns the exit code: 1 after any FAIL or error, else 0. Safe to call twice.
  int finish();

  bool quit_requested() const;
  bool failed() const { return failed_; }
  int line_number() const { return line_; }

 private:
  void print(const automation::Reply& reply, std::ostream& out);
  automation::Reply run_command(std::string_view text);
  void run_queued_inputs(std::string_view command_name);
  automation::Reply run_expect(std::string_view text, std::ostream& out, bool& printed);

  World& world_;
  AutomationOptions options_;
  std::unique_ptr<automation::Session> session_;
  int line_ = 0;
  bool failed_ = false;
  bool finished_ = false;
};

}  // namespace dealership
