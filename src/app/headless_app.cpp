/*
 * Picks the script's source, standard input or a file, and has one Automation play it against the
 * world, with results on standard output.
 */
#include "app/headless_app.h"

#include <fstream>
#include <iostream>

#include "platform/automation/automation.h"

namespace dealership {

int run_headless(World& world, const AppOptions& options) {
  HeadlessFrameDriver driver(world);
  Automation automation(world, driver, AutomationOptions{.allow_set = options.allow_set, .players_save = options.players_save});
  // The test for no script comes first because the comparison dereferences the optional.
  if (!options.script || *options.script == "-") return automation.run_script_stream(std::cin, std::cout);
  std::ifstream script(*options.script);
  if (!script) {
    std::cerr << "dealership: cannot read the script " << options.script->string() << "\n";
    return 2;
  }
  return automation.run_script_stream(script, std::cout);
}

}  // namespace dealership
