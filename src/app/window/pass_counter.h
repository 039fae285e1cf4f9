// What each pass of a drawn frame costs the software renderer, for the window
// benchmark: occlusion and pipeline-statistics queries round each pass, summed over frames.
//
// Offers: PassCounter (off by default; begin()/end() round a pass, end_frame() waits for
// the frame's queries and adds them up) and FramePass. Per pass it counts the fragments
// that passed the depth test (GL_SAMPLES_PASSED), and, where the driver has
// pipeline-statistics queries, the fragments shaded or depth-tested at all and the
// triangles sent; and the CPU time of the whole process (the driver's threads too)
// between a glFinish before and after it. Counting stalls the pipeline round every pass,
// so only a benchmark turns it on.
// Does not offer: timing.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace dealership {

enum class FramePass : std::uint8_t {
  Shadow,     // the sun's depth map
  Upright,    // models and upright primitives (buildings, props, cars, people)
  Ground,     // flat primitives: roads, pavements, kerbs, grass, the ground plane
  Decal,      // laid over another ground piece: lot paint, the lamps' light pools
  GroundShadow,  // the sun's shadows laid over the ground
  Sky,
  Preview,    // the car sheet's turning car
  Blit,       // the scaled view stretched onto the window
  Interface,  // the panels and the HUD
  Present,    // the finished frame shown in the window
  Count
};
std::string_view frame_pass_name(FramePass pass);

inline constexpr std::size_t kFramePasses = static_cast<std::size_t>(FramePass::Count);

struct PassTotals {
  using PerPass = std::array<double, kFramePasses>;
  PerPass passed{};      // fragments that passed the depth test, summed over frames
  PerPass shaded{};      // fragments the rasteriser produced (0 without statistics queries)
  PerPass triangles{};   // triangles sent (0 without statistics queries)
  PerPass cpu_seconds{}; // CPU time of every thread while the pass ran on its own
  PerPass pixels{};      // the pass's target's pixels, summed
  int frames = 0;
};

class PassCounter {
 public:
  PassCounter() = default;
  PassCounter(const PassCounter&) = delete;
  PassCounter& operator=(const PassCounter&) = delete;
  ~PassCounter();

  void enable(bool on);
  bool enabled() const { return enabled_; }
  // Round one pass drawing into a target of `pixels`; nothing when off. Passes do not nest.
  void begin(FramePass pass, double pixels);
  void end();
  // Waits for the frame's queries and adds them to the totals.
  void end_frame();
  const PassTotals& totals() const { return totals_; }

 private:
  static constexpr std::size_t kKinds = 3;   // passed, shaded, triangles
  struct Open {
    FramePass pass;
    std::array<unsigned, kKinds> queries;
  };
  std::array<unsigned, kKinds> take_queries();

  bool enabled_ = false;
  bool statistics_ = false;   // the driver has pipeline-statistics queries
  bool open_ = false;
  double opened_at_ = 0.0;   // process CPU seconds when the open pass began
  std::vector<std::array<unsigned, kKinds>> spare_;
  std::vector<Open> frame_;
  PassTotals::PerPass frame_pixels_{};
  PassTotals totals_;
};

}  // namespace dealership
