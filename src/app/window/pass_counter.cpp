/*
 * Measures passes by wrapping each in GL queries and two readings of the process's CPU clock.
 * begin() takes query names and notes the pass in the frame's list, end() closes the queries and
 * adds the CPU time, and end_frame() reads the results into the totals and puts the names back for
 * reuse. Each begin() needs its end() before end_frame(), since a query still running has no
 * result to read.
 */
#include "app/window/pass_counter.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include <ctime>

namespace dealership {
namespace {

constexpr std::array<std::string_view, kFramePasses> kPassNames{
    "shadow", "upright", "ground", "decal", "ground_shadow", "sky", "preview", "blit", "interface", "present"};
// GL_ARB_pipeline_statistics_query (core only from 4.6).
constexpr GLenum kFragmentInvocations = 0x82F4, kClippingInputPrimitives = 0x82F6;
// Same order as the sums in end_frame(). Samples passed comes first because it is the only kind
// used when the statistics queries are absent.
constexpr std::array<GLenum, 3> kQueryKinds{GL_SAMPLES_PASSED, kFragmentInvocations, kClippingInputPrimitives};

bool has_statistics_queries() {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (name != nullptr && std::string_view(name) == "GL_ARB_pipeline_statistics_query") return true;
  }
  return false;
}

// Every thread's CPU time so far, once the driver has finished what it was given.
double finished_cpu_seconds() {
  // Without this, work still queued from one pass would be charged to a later one.
  glFinish();
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

std::string_view frame_pass_name(FramePass pass) { return kPassNames[static_cast<std::size_t>(pass)]; }

PassCounter::~PassCounter() {
  // Names still held by an uncollected frame join the spare ones, so one loop deletes them all.
  for (const Open& open : frame_) spare_.push_back(open.queries);
  for (const auto& queries : spare_) glDeleteQueries(static_cast<GLsizei>(queries.size()), queries.data());
}

void PassCounter::enable(bool on) {
  if (on && !enabled_) statistics_ = has_statistics_queries();
  enabled_ = on;
}

std::array<unsigned, PassCounter::kKinds> PassCounter::take_queries() {
  if (spare_.empty()) {
    std::array<unsigned, kKinds> made{};
    glGenQueries(static_cast<GLsizei>(made.size()), made.data());
    return made;
  }
  const std::array<unsigned, kKinds> queries = spare_.back();
  spare_.pop_back();
  return queries;
}

// The pixels are set, not added: three batches into an 800 x 600 target count 480,000.
void PassCounter::begin(FramePass pass, double pixels) {
  if (!enabled_) return;
  const Open open{pass, take_queries()};
  frame_.push_back(open);
  // A pass drawn in several pieces (one per batch) covers its target once.
  frame_pixels_[static_cast<std::size_t>(pass)] = pixels;
  const std::size_t kinds = statistics_ ? kKinds : 1;
  opened_at_ = finished_cpu_seconds();
  for (std::size_t k = 0; k < kinds; ++k) glBeginQuery(kQueryKinds[k], open.queries[k]);
  open_ = true;
}

void PassCounter::end() {
  // Tests open_ rather than enabled_, so a pass begun before counting was switched off is still
  // closed.
  if (!open_) return;
  const std::size_t kinds = statistics_ ? kKinds : 1;
  for (std::size_t k = 0; k < kinds; ++k) glEndQuery(kQueryKinds[k]);
  totals_.cpu_seconds[static_cast<std::size_t>(frame_.back().pass)] += finished_cpu_seconds() - opened_at_;
  open_ = false;
}

void PassCounter::end_frame() {
  if (!enabled_) return;
  const std::array<PassTotals::PerPass*, kKinds> sums{&totals_.passed, &totals_.shaded, &totals_.triangles};
  const std::size_t kinds = statistics_ ? kKinds : 1;
  for (const Open& open : frame_) {
    for (std::size_t k = 0; k < kinds; ++k) {
      GLuint64 value = 0;
      // Blocks until the GPU's result is ready, so the name can be reused straight after.
      glGetQueryObjectui64v(open.queries[k], GL_QUERY_RESULT, &value);
      (*sums[k])[static_cast<std::size_t>(open.pass)] += static_cast<double>(value);
    }
    spare_.push_back(open.queries);
  }
  frame_.clear();
  // A pass not begun this frame adds 0, as the sizes are cleared below each time.
  for (std::size_t i = 0; i < kFramePasses; ++i) totals_.pixels[i] += frame_pixels_[i];
  frame_pixels_ = {};
  ++totals_.frames;
}

}  // namespace dealership
