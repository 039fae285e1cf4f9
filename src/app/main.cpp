// The dealership executable: reads the options, builds the game world and hands it to
// the headless runner or the window front end (a module loaded only when a window opens).
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iostream>
#include <string>
#include <utility>

#include "app/app_options.h"
#include "app/headless_app.h"
#include "app/process_exit.h"
#include "platform/automation/recording.h"
#include "platform/scene/world.h"
#include "platform/services/clock.h"
#include "platform/text_format.h"
#include "scenes/game_scenes.h"
#ifdef DEALERSHIP_HAS_WINDOW
#include "app/window_loader.h"
#endif

namespace dealership {
namespace {

constexpr int kUsageError = 2;

// $XDG_DATA_HOME/dealership, else ~/.local/share/dealership; empty (a store in memory)
// when neither can be found.
std::filesystem::path default_save_dir() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home && *data_home && std::filesystem::path(data_home).is_absolute()) {
    return std::filesystem::path(data_home) / "dealership";
  }
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "dealership";
  std::cerr << "dealership: neither XDG_DATA_HOME nor HOME is set: progress is not saved (use --save-dir)\n";
  return {};
}

// The data folder beside the sources when built from a checkout, else the installed one.
std::filesystem::path default_assets_dir() {
  std::error_code ec;
  if (std::filesystem::is_directory(DEALERSHIP_SOURCE_ASSETS, ec)) return DEALERSHIP_SOURCE_ASSETS;
  return DEALERSHIP_INSTALLED_ASSETS;
}

int advert_mode(const std::string& ads) {
  if (ads == "fail") return 1;
  if (ads == "simulated") return 2;
  return 0;
}

// Parses the command line into `options`; returns an exit code when the program should
// stop now (help shown: 0, bad options: 2).
std::optional<int> parse_options(int argc, char** argv, AppOptions& options) {
  CLI::App app{"dealership: run a used-car dealership in a small town.\n"
               "Without --headless the game opens its window; with it, a script of commands plays\n"
               "the game with no window (see docs/automation.md)."};
  app.set_help_flag("-h,--help", "Print this help and exit");
  std::string script, save_dir, assets_dir, clock, scene, record;
  std::vector<std::string> screenshot;
  app.add_flag("--headless", options.headless, "Run with no window, reading protocol commands");
  app.add_option("--script", script, "Command script to play headless (FILE, or - for standard input; default -)")
      ->type_name("FILE|-");
  app.add_option("--save-dir", save_dir, "Folder of the save file (default $XDG_DATA_HOME/dealership, else ~/.local/share/dealership)")
      ->type_name("DIR");
  app.add_option("--seed", options.seed, "Seed of the game's random numbers (default 0)")->type_name("N");
  app.add_option("--clock", clock, "Start the wall clock at this local time")
      ->type_name("YYYY-MM-DDTHH:MM:SS")
      ->check(CLI::Validator(
          [](std::string& text) {
            std::string why;
            return Clock::parse_local(text, &why) ? std::string{} : "'" + text + "' " + why;
          },
          ""));
  app.add_option("--scene", scene, "Open this scene instead of the first one (the town is \"Town\")")->type_name("NAME");
  app.add_option("--assets", assets_dir, "The game's data folder")->type_name("DIR");
  app.add_flag("--allow-set", options.allow_set, "Allow the test set-up commands set and velocity");
  app.add_option("--ads", options.ads, "Rewarded adverts: grant at once, fail, or a simulated countdown")
      ->type_name("grant|fail|simulated")
      ->check(CLI::IsMember({"grant", "fail", "simulated"}).description(""));
  app.add_option("--width", options.width, "Window width in pixels")->type_name("W")->check(CLI::PositiveNumber);
  app.add_option("--height", options.height, "Window height in pixels")->type_name("H")->check(CLI::PositiveNumber);
  app.add_flag("--fullscreen", options.fullscreen, "Open the window full screen");
  app.add_option("--record", record,
                 "Write what the player does as a script that --headless --script FILE plays back to the same "
                 "state (attach it to a bug report); replay it with a fresh --save-dir")
      ->type_name("FILE");
  app.add_option("--screenshot", screenshot, "Window: save a PNG picture after this frame (may be repeated)")
      ->expected(2)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->type_name("OUT.png AT_FRAME");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : kUsageError;
  }
  if (!script.empty()) options.script = script;
  if (!clock.empty()) options.clock = clock;
  if (!scene.empty()) options.scene = scene;
  if (!record.empty()) options.record = record;
  // A recording states its start; the clock starts on a whole second it can write down.
  if (options.record && !options.clock) options.clock = Clock::format_local(std::chrono::system_clock::now());
  options.save_dir = save_dir.empty() ? default_save_dir() : std::filesystem::path(save_dir);
  options.players_save = save_dir.empty() && !options.save_dir.empty();
  options.assets_dir = assets_dir.empty() ? default_assets_dir() : std::filesystem::path(assets_dir);
  for (std::size_t i = 0; i + 1 < screenshot.size(); i += 2) {
    const auto frame = parse_int(screenshot[i + 1]);
    if (!frame || *frame < 0) {
      std::cerr << "--screenshot: AT_FRAME must be a frame number, not " << screenshot[i + 1] << "\n";
      return kUsageError;
    }
    options.screenshots.push_back(ScreenshotAt{screenshot[i], *frame});
  }
  return std::nullopt;
}

WorldConfig world_config(const AppOptions& options) {
  WorldConfig config;
  config.save_dir = options.save_dir;
  config.assets_dir = options.assets_dir;
  config.seed = options.seed;
  config.clock_start = options.clock;
  // Day-based logic plays through in a script, and a recording replays the same days.
  config.clock_follows_frames = options.headless || options.record.has_value();
  config.advert_mode = advert_mode(options.ads);
  return config;
}

// How a recording starts and says how it was made.
RecordingStart recording_start(const AppOptions& options, const std::string& scene) {
  RecordingStart start{scene, options.seed, *options.clock, {}};
  start.notes = {
      std::string("dealership recording, ") + (options.headless ? "headless" : "window") + ", started " +
          *options.clock + ", seed " + std::to_string(options.seed) + ", adverts " + options.ads,
      "Replay: dealership --headless --script THIS_FILE --save-dir NEW_FOLDER" +
          std::string(options.ads == "grant" ? "" : " --ads " + options.ads),
      "The lines below set the start state (store-clear refuses the player's own save), then each",
      "'frames K' runs up to the next frame the player did something in.",
  };
  return start;
}

int run(int argc, char** argv) {
  AppOptions options;
  if (auto stop = parse_options(argc, argv, options)) return *stop;
#ifndef DEALERSHIP_HAS_WINDOW
  if (!options.headless) {
    std::cerr << "dealership: this build has no window front end yet; run with --headless "
                 "(see --help and docs/automation.md)\n";
    return kUsageError;
  }
#else
  // Loaded before the world is built, so a missing module is reported at once.
  WindowEntry run_window = nullptr;
  if (!options.headless) {
    std::string error;
    run_window = load_window_module(error);
    if (!run_window) {
      std::cerr << "dealership: cannot open the window: " << error << "; run with --headless (see --help)\n";
      return kUsageError;
    }
  }
#endif
  // The data files are read and checked on another thread while the World opens the
  // save: neither needs the other, and a start is spent on both.
  std::future<GameDataRead> game_data = std::async(std::launch::async, read_game_data, options.assets_dir);
  World world(world_config(options));
  const SceneSetup setup = register_game_scenes(world, game_data.get());
  if (!setup.ok) {
    std::cerr << "error: " << setup.error << "\n";
    return 1;
  }
  const std::string first = options.scene.value_or(setup.first_scene);
  if (!world.has_scene(first)) {
    std::cerr << "dealership: no scene named \"" << first << "\"\n";
    return kUsageError;
  }
  std::ofstream record_file;
  std::optional<Recording> recording;
  if (options.record) {
    record_file.open(*options.record);
    if (!record_file) {
      std::cerr << "dealership: cannot write the recording " << options.record->string() << "\n";
      return kUsageError;
    }
    recording.emplace(world, record_file, recording_start(options, first));
  }
  // A window draws its loading screen before the first scene is built.
  if (options.headless) {
    world.load_scene_now(first);
  } else {
    world.load_scene_next_frame(first);
  }
#ifdef DEALERSHIP_HAS_WINDOW
  const int code = options.headless ? run_headless(world, options) : run_window(world, options);
#else
  const int code = run_headless(world, options);
#endif
  if (recording) recording->finish();
  record_file.close();
  // The window's own libraries end as they were opened; a headless run just leaves.
  if (options.headless) exit_after_run(world, code);
  return code;
}

}  // namespace
}  // namespace dealership

int main(int argc, char** argv) { return dealership::run(argc, argv); }
