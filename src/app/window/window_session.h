// One open game window: SDL window, GL 3.3 core context, ImGui, the 3D view, the
// panels and the input mapping, advanced one frame at a time.
//
// Offers: WindowSession::open() (nullptr and an error text when no window system or
// GL 3.3 context is there), frame() for a real-time frame (events, as many fixed 60 Hz
// game steps as real time asks for, drawing, pacing) and step() for exactly one game
// frame followed by drawing (scripts and screenshots step in lockstep so a script
// gives the same frames with and without the window).
// Does not offer: scripts (window_app.cpp drives them through a FrameDriver), game rules.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/app_options.h"

namespace dealership {

class World;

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

  // One real-time frame. False once the player has closed the window (the quit notice
  // has been sent).
  bool frame();
  // Polls events, runs exactly one game frame of `unscaled_dt` seconds, draws. False
  // once the player has closed the window.
  bool step(double unscaled_dt);
  // Saves the next drawn frame as a PNG; `saved` reports the result of the last one.
  void request_screenshot(std::filesystem::path path) { screenshot_ = std::move(path); }
  const std::optional<std::string>& screenshot_result() const { return screenshot_result_; }
  bool closed() const { return closed_; }
  double fps() const;

 private:
  struct Impl;
  explicit WindowSession(std::unique_ptr<Impl> impl);
  bool poll_events();
  void draw();
  void pace();

  std::unique_ptr<Impl> impl_;
  std::optional<std::filesystem::path> screenshot_;
  std::optional<std::string> screenshot_result_;
  bool closed_ = false;
};

}  // namespace dealership
