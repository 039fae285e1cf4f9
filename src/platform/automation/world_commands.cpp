// Commands that pass time, switch scenes, move the clock, send the application
// notices, feed inputs and place objects.
#include <array>
#include <charconv>
#include <cmath>

#include "platform/automation/automation.h"
#include "platform/automation/command.h"
#include "platform/automation/object_lookup.h"
#include "platform/physics/rigid_body.h"
#include "platform/services/audio.h"
#include "platform/services/clock.h"
#include "platform/services/random.h"
#include "platform/text_format.h"

namespace dealership::automation {
namespace {

// Frames a single command may run: a day of game time at 60 Hz, far past any script's
// need, so a typo like "seconds 1e12" ends with an error instead of never (or a day later).
constexpr double kMaxFramesPerCommand = 60.0 * 60 * 60 * 24;
constexpr double kMaxFrameTime = 60.0 * 60 * 24;   // seconds: one frame lasts at most a day
constexpr double kMaxTimeScale = 100.0;

// Reads a count or a duration that must be finite and not negative.
bool read_amount(const std::string& text, double& out, std::string& error) {
  const auto number = read_number<double>(text, error);
  if (!number) return false;
  if (*number < 0) {
    error = "'" + text + "' is negative";
    return false;
  }
  out = *number;
  return true;
}

Reply too_many_frames() { return failure("more than " + format_number(kMaxFramesPerCommand) + " frames"); }

Reply run_frames(Session& s, double count) {
  if (count > kMaxFramesPerCommand) return too_many_frames();
  // A game that asked to quit runs no further frames.
  for (double i = 0; i < count && !s.world.quit_requested(); ++i) s.driver.advance_frame(s.options.frame_seconds);
  return ok();
}

Reply frames(Session& s, const Args& a) {
  std::string error;
  const auto count = read_number<int>(a[0], error, "a frame count");
  if (!count) return failure(error);
  if (*count < 0) return failure("'" + a[0] + "' is not a frame count");
  return run_frames(s, *count);
}

Reply real_seconds(Session& s, const Args& a) {
  double seconds = 0;
  std::string error;
  if (!read_amount(a[0], seconds, error)) return failure(error);
  // The tolerance keeps "realseconds 1" at 60 frames despite rounding in the division.
  return run_frames(s, std::ceil(seconds / s.options.frame_seconds - 1e-6));
}

Reply game_seconds(Session& s, const Args& a) {
  double seconds = 0;
  std::string error;
  if (!read_amount(a[0], seconds, error)) return failure(error);
  const Time& time = s.world.time();
  if (time.time_scale <= 0) return failure("game time is paused (time scale 0): use realseconds");
  // Refused before the first frame: a frame moves game time by its (capped) length times the scale.
  const double per_frame = std::min(s.options.frame_seconds, time.maximum_delta) * time.time_scale;
  if (seconds / per_frame > kMaxFramesPerCommand) return too_many_frames();
  const double target = time.time + seconds;
  for (double frame = 0; time.time < target - 1e-6 && !s.world.quit_requested(); ++frame) {
    if (frame >= kMaxFramesPerCommand) return too_many_frames();
    const double before = time.time;
    s.driver.advance_frame(s.options.frame_seconds);
    if (time.time <= before) {
      return failure("game time stopped (time scale 0) after " + format_number(frame + 1) + " frames");
    }
  }
  return ok();
}

Reply frame_time(Session& s, const Args& a) {
  double seconds = 0;
  std::string error;
  if (!read_amount(a[0], seconds, error)) return failure(error);
  if (seconds > kMaxFrameTime) return failure("a frame lasts at most " + format_number(kMaxFrameTime) + " seconds");
  s.world.override_next_frame_time(seconds);
  return ok();
}

// `timescale` reads the game's time scale; `timescale S` sets it (test set-up: the
// game's own pause and menus set it as they run).
Reply time_scale(Session& s, const Args& a) {
  if (a.size() == 0) return value(format_number(s.world.time().time_scale));
  if (!s.options.allow_set) return failure("timescale S is for test set-up: start with --allow-set");
  std::string error;
  const auto scale = read_number<double>(a[0], error);
  if (!scale || *scale < 0.0 || *scale > kMaxTimeScale) {
    return failure("'" + a[0] + "' is not a time scale (a number, 0 to " + format_number(kMaxTimeScale) + ")");
  }
  s.world.time().time_scale = *scale;
  return ok();
}

Reply scene(Session& s, const Args&) { return value(s.world.active_scene()); }

// What the settings chose: the master volume (0..1) and the quality level (0..2).
Reply volume(Session& s, const Args&) { return value(format_number(s.world.audio().master_volume())); }
Reply quality(Session& s, const Args&) { return value(format_number(s.world.graphics().quality_level())); }

Reply load(Session& s, const Args& a) {
  if (!s.world.has_scene(a[0])) return failure("no scene named '" + a[0] + "'");
  // Between frames is where a frame-end load would happen, so it takes effect now.
  s.world.load_scene_now(a[0]);
  return ok();
}

Reply clock(Session& s, const Args& a) {
  Clock& clock = s.world.clock();
  if (a.size() == 0) return value(Clock::format_local(clock.now()));
  if (s.in_expect) return failure("expect takes 'clock' without a value");
  const std::string& to = a[0];
  if (!to.empty() && (to.front() == '+' || to.front() == '-')) {
    std::string error;
    const auto seconds = read_number<double>(to, error);
    if (!seconds) return failure(error);
    if (!clock.advance(*seconds)) {
      return failure("'" + to + "' moves the clock beyond its range, " + std::string(Clock::kRange));
    }
    return ok();
  }
  std::string why;
  const auto moment = Clock::parse_local(to, &why);
  if (!moment) return failure("'" + to + "' " + why);
  clock.set(*moment);
  return ok();
}

// Notices reach the game at once, through the input path so a recording keeps them.
Reply pause(Session& s, const Args&) {
  s.world.apply_input_now(notice_event(Notice::Pause));
  return ok();
}

Reply resume(Session& s, const Args&) {
  s.world.apply_input_now(notice_event(Notice::Resume));
  return ok();
}

Reply focus(Session& s, const Args& a) {
  if (a[0] != "on" && a[0] != "off") return failure("focus takes on or off, not '" + a[0] + "'");
  s.world.apply_input_now(notice_event(a[0] == "on" ? Notice::Focus : Notice::Blur));
  return ok();
}

Reply quit(Session& s, const Args&) {
  s.world.send_quit();
  s.quit = true;
  return ok();
}

Reply low_memory(Session& s, const Args&) {
  s.world.apply_input_now(notice_event(Notice::LowMemory));
  return ok();
}

Reply seed(Session& s, const Args& a) {
  std::uint64_t n = 0;
  const auto [end, ec] = std::from_chars(a[0].data(), a[0].data() + a[0].size(), n);
  if (ec != std::errc{} || end != a[0].data() + a[0].size()) return failure("'" + a[0] + "' is not a seed");
  s.world.random().seed(n);
  return ok();
}

Reply input(Session& s, const Args& a) {
  if (a[1] != "down" && a[1] != "up") return failure("input takes down or up, not '" + a[1] + "'");
  s.world.set_input(a[0], a[1] == "down");
  return ok();
}

Reply axis(Session& s, const Args& a) {
  std::string error;
  const auto to = read_number<float>(a[1], error);
  if (!to) return failure(error);
  s.world.queue_input(axis_event(a[0], *to));
  return ok();
}

Reply heading(Session& s, const Args& a) {
  std::string error;
  const auto degrees = read_number<float>(a[0], error);
  if (!degrees) return failure(error);
  s.world.queue_input(heading_event(*degrees));
  return ok();
}

// Three numbers, rounded to a thousandth so that scripts can state them.
std::string vector_text(Vec3 v) {
  auto round = [](float f) { return format_number(std::round(static_cast<double>(f) * 1000.0) / 1000.0); };
  return round(v.x) + " " + round(v.y) + " " + round(v.z);
}

Reply position(Session& s, const Args& a) {
  ObjectLookup found = find_object(s.world, a[0]);
  if (!found.object) return failure(found.error);
  return value(vector_text(found.object->position()));
}

Reply rotation(Session& s, const Args& a) {
  ObjectLookup found = find_object(s.world, a[0]);
  if (!found.object) return failure(found.error);
  Vec3 degrees = found.object->euler_angles();
  // Rounding may carry 359.9996 up to 360, which the [0, 360) convention calls 0.
  for (int i = 0; i < 3; ++i) {
    if (std::round(static_cast<double>(degrees[i]) * 1000.0) >= 360000.0) degrees[i] = 0.0f;
  }
  return value(vector_text(degrees));
}

// Reads words [first, first + count) as the floats they land in, all before any is used.
bool read_numbers(const Args& a, std::size_t first, std::size_t count, float* out, std::string& error) {
  for (std::size_t i = 0; i < count; ++i) {
    const auto number = read_number<float>(a[first + i], error);
    if (!number) return false;
    out[i] = *number;
  }
  return true;
}

Reply place(Session& s, const Args& a) {
  ObjectLookup found = find_object(s.world, a[0]);
  if (!found.object) return failure(found.error);
  float n[4] = {0, 0, 0, 0};
  std::string error;
  if (!read_numbers(a, 1, a.size() - 1, n, error)) return failure(error);
  found.object->set_position(Vec3{n[0], n[1], n[2]});
  if (a.size() == 5) found.object->set_rotation(quat_from_euler_degrees(Vec3{0.0f, n[3], 0.0f}));
  return ok();
}

Reply velocity(Session& s, const Args& a) {
  if (!s.options.allow_set) return failure("velocity is for test set-up: start with --allow-set");
  ObjectLookup found = find_object(s.world, a[0]);
  if (!found.object) return failure(found.error);
  float n[3];
  std::string error;
  if (!read_numbers(a, 1, 3, n, error)) return failure(error);
  auto* body = found.object->get_component<RigidBody>();
  if (!body) return failure("no physics body on '" + a[0] + "'");
  body->set_velocity(Vec3{n[0], n[1], n[2]});
  return ok();
}

constexpr std::array kWorldCommands{
    Command{"frames", "frames N", 1, 1, false, frames, Timing::RunsFrames},
    Command{"seconds", "seconds S", 1, 1, false, game_seconds, Timing::RunsFrames},
    Command{"realseconds", "realseconds S", 1, 1, false, real_seconds, Timing::RunsFrames},
    Command{"frametime", "frametime S", 1, 1, false, frame_time, Timing::RunsFrames},
    Command{"seed", "seed N", 1, 1, false, seed},
    Command{"timescale", "timescale [S]", 0, 1, true, time_scale},
    Command{"scene", "scene", 0, 0, true, scene},
    Command{"load", "load NAME", 1, 1, false, load},
    Command{"volume", "volume", 0, 0, true, volume},
    Command{"quality", "quality", 0, 0, true, quality},
    Command{"clock", "clock [YYYY-MM-DDTHH:MM:SS|+SECONDS|-SECONDS]", 0, 1, true, clock},
    Command{"pause", "pause", 0, 0, false, pause},
    Command{"resume", "resume", 0, 0, false, resume},
    Command{"focus", "focus on|off", 1, 1, false, focus},
    Command{"quit", "quit", 0, 0, false, quit},
    Command{"lowmemory", "lowmemory", 0, 0, false, low_memory},
    Command{"input", "input NAME down|up", 2, 2, false, input, Timing::Queues},
    Command{"axis", "axis NAME VALUE", 2, 2, false, axis, Timing::Queues},
    Command{"heading", "heading DEGREES", 1, 1, false, heading, Timing::Queues},
    Command{"position", "position PATH", 1, 1, true, position},
    Command{"rotation", "rotation PATH", 1, 1, true, rotation},
    Command{"place", "place PATH X Y Z [YAW]", 4, 5, false, place},
    Command{"velocity", "velocity PATH X Y Z", 4, 4, false, velocity},
};

}  // namespace

std::span<const Command> world_commands() { return kWorldCommands; }

}  // namespace dealership::automation
