// One open game window: SDL window, GL 3.3 core context, ImGui, the 3D view, the
// panels and the input mapping, advanced one frame at a time.
//
// Offers: WindowSession::open() (nullptr and an error text when no window system or
// GL 3.3 context is there), frame() for a real-time frame (events, as many fixed 60 Hz
// game steps as real time asks for, drawing, pacing) and step() for exactly one game
// frame, drawn when a screenshot is due or a display frame has passed (scripts and
// screenshots step in lockstep so a script gives the same frames with and without the
// window, as fast as the game goes).
// Does not offer: scripts (window_app.cpp drives them through a FrameDriver), game rules.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_options.h"
#include "platform/math.h"

namespace dealership {

class World;
class PassCounter;
struct QualityDef;

// The game's fixed frame, as headless: one step of the world per 1/60 s.
inline constexpr double kGameStep = 1.0 / 60.0;

struct WindowDef {
  const char* title = "Dealership";
  bool cap_frame_rate = true;        // sleep to at most 60 drawn frames a second
  bool vsync = true;                 // wait for the display's refresh when it has one
  int max_catch_up_steps = 4;        // game steps per drawn frame after a stall
};

class WindowSession {
 public:
  // Opens the window for `world` and installs the SDL_mixer audio backend on it.
  static std::unique_ptr<WindowSession> open(World& world, const AppOptions& options, std::string& error,
                                             WindowDef def = {});
  ~WindowSession();
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  // One real-time frame. False once the player has closed the window or the game asked
  // to quit; the caller then sends the quit notice (World::send_quit), once.
  bool frame();
  // Polls events, runs exactly one game frame of `unscaled_dt` seconds, draws it when a
  // screenshot is due or 1/60 s of real time passed since the last drawing. False
  // once the player has closed the window or the game asked to quit (as frame()).
  bool step(double unscaled_dt);
  // Saves the next drawn frame as a PNG (several requests: the same frame, each file).
  void request_screenshot(std::filesystem::path path) { screenshots_.push_back(std::move(path)); }
  // Pictures saved so far, and whether any could not be saved (logged as an error).
  int screenshots_saved() const { return screenshots_saved_; }
  bool screenshot_failed() const { return screenshot_failed_; }
  bool closed() const { return closed_; }
  double fps() const;
  // What each pass of a drawn frame shades; the window benchmark turns it on.
  PassCounter& pass_counter();

 private:
  struct Impl;
  explicit WindowSession(std::unique_ptr<Impl> impl);
  bool poll_events();
  // Builds a scene the world keeps waiting (after drawing the loading screen, if no
  // frame has shown it yet); true when one was built.
  bool build_waiting_scene();
  void draw();
  void draw_loading(std::string_view scene, int width, int height, Vec2 window_size);
  void present(int width, int height);
  static unsigned draw_model_view(Impl& s, const QualityDef& quality);
  void pace();

  std::unique_ptr<Impl> impl_;
  std::vector<std::filesystem::path> screenshots_;   // to save after the next drawing
  int screenshots_saved_ = 0;
  bool screenshot_failed_ = false;
  bool closed_ = false;
};

}  // namespace dealership
