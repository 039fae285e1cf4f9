// Runs the timed sequences of a World (see sequence.h for what a sequence is).
//
// The World calls resume_due() once per frame after the updates and
// resume_end_of_frame() after the late updates. Owners are opaque pointers (the
// component that started a sequence); stopping by owner is how a component's
// sequences end with its object.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sequence/sequence.h"

namespace dealership {

struct SequenceClock {
  double game_time = 0.0;     // scaled seconds since start
  double real_time = 0.0;     // unscaled seconds since start
  std::uint64_t frame = 0;
};

class SequenceScheduler {
 public:
  using FailureSink = std::function<void(const std::string& message)>;
  explicit SequenceScheduler(FailureSink on_failure = {});
  ~SequenceScheduler();

  // Runs the sequence to its first wait. Returns its id (also when it already finished).
  SequenceId start(const void* owner, Sequence sequence, std::string name, const SequenceClock& now);
  void stop(SequenceId id);
  void stop_named(const void* owner, std::string_view name);
  void stop_owner(const void* owner);
  void stop_everything();
  bool running(SequenceId id) const;
  bool running_named(const void* owner, std::string_view name) const;
  std::size_t count() const;
  std::size_t count_for(const void* owner) const;

  void resume_due(const SequenceClock& now);
  void resume_end_of_frame(const SequenceClock& now);

 private:
  struct Entry;
  void run(Entry& entry, const SequenceClock& now);
  void arm(Entry& entry, const SequenceClock& now);
  void finish(Entry& entry);
  void compact();
  template <class Match> void stop_where(Match match);
  void resume_pass(const SequenceClock& now, bool end_of_frame);

  std::vector<std::unique_ptr<Entry>> entries_;
  SequenceId next_id_ = 1;
  int passes_running_ = 0;
  FailureSink on_failure_;
};

}  // namespace dealership
