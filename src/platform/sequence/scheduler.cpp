/*
 * Keeps started coroutines in a list and resumes each one when the wait it last asked for is over.
 * start() takes over the coroutine handle and runs the first step; from then on resume_pass()
 * picks the due entries and run() advances them. After a step, arm() copies the new wait into the
 * entry, or finish() destroys the coroutine. Stopping only marks an entry, and compact() later
 * drops it from the list.
 */
#include "platform/sequence/scheduler.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace dealership {

namespace {
// Float sums of 1/60 drift; a wait is due when it is within this of its deadline.
constexpr double kDueSlack = 1e-9;
}

// Held through unique_ptr, so a reference to an entry survives entries_ growing when a running
// sequence starts another.
struct SequenceScheduler::Entry {
  SequenceId id = 0;
  const void* owner = nullptr;
  std::string name;
  Sequence::Handle handle;
  bool running_now = false;   // inside resume(): its frame must not be destroyed
  bool stopped = false;
  WaitKind kind = WaitKind::None;
  double deadline = 0.0;
  std::uint64_t armed_frame = 0;
  std::function<bool()> condition;
};

SequenceScheduler::SequenceScheduler(FailureSink on_failure) : on_failure_(std::move(on_failure)) {}

// Entry has no destructor that frees its coroutine, so the frames must be destroyed here.
SequenceScheduler::~SequenceScheduler() { stop_everything(); }

SequenceId SequenceScheduler::start(const void* owner, Sequence sequence, std::string name,
                                    const SequenceClock& now) {
  const SequenceId id = next_id_++;
  Sequence::Handle handle = sequence.release();
  // An empty Sequence still uses up an id, for which running() reports false.
  if (!handle) return id;
  auto entry = std::make_unique<Entry>();
  entry->id = id;
  entry->owner = owner;
  entry->name = std::move(name);
  entry->handle = handle;
  Entry& ref = *entry;
  // Listed before its first step, so the sequence can already be found, and stopped, from inside
  // that step.
  entries_.push_back(std::move(entry));
  run(ref, now);
  compact();
  return id;
}

void SequenceScheduler::run(Entry& entry, const SequenceClock& now) {
  entry.running_now = true;
  entry.handle.resume();
  entry.running_now = false;
  auto& promise = entry.handle.promise();
  // An exception thrown in the body does not leave resume(); the promise stores it. A sequence
  // "fade" throwing "no label" is reported as: timed sequence "fade" failed: no label.
  if (promise.failure) {
    std::string what = "timed sequence";
    if (!entry.name.empty()) what += " \"" + entry.name + "\"";
    try {
      std::rethrow_exception(promise.failure);
    } catch (const std::exception& e) {
      what += " failed: " + std::string(e.what());
    } catch (...) {
      what += " failed";
    }
    if (on_failure_) on_failure_(what);
    else std::fprintf(stderr, "%s\n", what.c_str());
    entry.stopped = true;
  }
  if (entry.stopped || entry.handle.done()) {
    finish(entry);
    return;
  }
  arm(entry, now);
}

void SequenceScheduler::arm(Entry& entry, const SequenceClock& now) {
  WaitRequest request = std::move(entry.handle.promise().wait);
  // Cleared so that an old request is not armed twice; kind None is never due.
  entry.handle.promise().wait = {};
  entry.kind = request.kind;
  entry.armed_frame = now.frame;
  entry.condition = std::move(request.condition);
  switch (request.kind) {
    // At game time 10.0 a wait of 2.0 seconds is due at 12.0.
    case WaitKind::GameSeconds: entry.deadline = now.game_time + request.seconds; break;
    case WaitKind::RealSeconds: entry.deadline = now.real_time + request.seconds; break;
    default: entry.deadline = 0.0; break;
  }
}

void SequenceScheduler::finish(Entry& entry) {
  entry.stopped = true;
  if (entry.handle) {
    entry.handle.destroy();
    entry.handle = {};
  }
}

void SequenceScheduler::compact() {
  // resume_pass() walks entries_ by index, so erasing during a pass would shift entries under it.
  if (passes_running_ > 0) return;
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->running_now; });
}

template <class Match>
void SequenceScheduler::stop_where(Match match) {
  for (auto& e : entries_) {
    if (e->stopped || !match(*e)) continue;
    e->stopped = true;
    // A sequence stopping itself is finished once it suspends (see run()).
    if (!e->running_now) finish(*e);
  }
  compact();
}

void SequenceScheduler::stop(SequenceId id) {
  stop_where([&](const Entry& e) { return e.id == id; });
}

void SequenceScheduler::stop_named(const void* owner, std::string_view name) {
  stop_where([&](const Entry& e) { return e.owner == owner && e.name == name; });
}

// Owners are compared by address only and never dereferenced.
void SequenceScheduler::stop_owner(const void* owner) {
  stop_where([&](const Entry& e) { return e.owner == owner; });
}

void SequenceScheduler::stop_everything() {
  stop_where([](const Entry&) { return true; });
}

bool SequenceScheduler::running(SequenceId id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& e) { return e->id == id && !e->stopped; });
}

bool SequenceScheduler::running_named(const void* owner, std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& e) { return e->owner == owner && e->name == name && !e->stopped; });
}

// Leaves out stopped entries that still await compact().
std::size_t SequenceScheduler::count() const {
  return std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; });
}

std::size_t SequenceScheduler::count_for(const void* owner) const {
  return std::count_if(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->owner == owner && !e->stopped; });
}

void SequenceScheduler::resume_due(const SequenceClock& now) { resume_pass(now, false); }
void SequenceScheduler::resume_end_of_frame(const SequenceClock& now) { resume_pass(now, true); }

void SequenceScheduler::resume_pass(const SequenceClock& now, bool end_of_frame) {
  // A count rather than a flag, so a nested pass leaves the erasing to the outermost one.
  ++passes_running_;
  // Sequences started during this pass already ran their first step; they wait for
  // later passes, so only the entries present now are considered.
  const std::size_t count_now = entries_.size();
  for (std::size_t i = 0; i < count_now; ++i) {
    Entry& e = *entries_[i];
    if (e.stopped) continue;
    bool due = false;
    if (end_of_frame) {
      // No frame check: a wait begun earlier in this frame ends in the same frame.
      due = e.kind == WaitKind::EndOfFrame;
    } else {
      // Even a wait of 0 seconds armed in frame 7 resumes in frame 8 at the earliest.
      const bool later_frame = now.frame > e.armed_frame;
      switch (e.kind) {
        case WaitKind::GameSeconds: due = later_frame && now.game_time + kDueSlack >= e.deadline; break;
        case WaitKind::RealSeconds: due = later_frame && now.real_time + kDueSlack >= e.deadline; break;
        case WaitKind::NextFrame: due = later_frame; break;
        // A missing condition counts as met.
        case WaitKind::Until: due = later_frame && (!e.condition || e.condition()); break;
        case WaitKind::EndOfFrame:
        case WaitKind::None: due = false; break;
      }
    }
    // Checked again because the condition itself may have stopped this sequence, which destroys
    // its coroutine.
    if (due && !e.stopped) run(e, now);
  }
  --passes_running_;
  compact();
}

}  // namespace dealership
