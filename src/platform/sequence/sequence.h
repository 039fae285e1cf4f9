// Timed sequences: routines that run across frames (C++20 coroutines).
//
//   Sequence UnLockChec() {
//     co_await wait_real_seconds(2.0);   // ignores the time scale
//     label.text = "OPENED";
//   }
//   start_sequence(UnLockChec(), "UnLockChec");   // from a component
//
// A Sequence does nothing until a component starts it; starting runs it up to its
// first wait and returns. Waits: game seconds (stop while the time scale is 0), real
// seconds, the next frame, the end of this frame, or until a condition holds. Every
// wait but end_of_frame resumes in a later frame than the one it began in. Sequences
// due in the same frame resume in the order they were started. A sequence stops when
// it returns, when stopped by id or name, and when its component's object is
// disabled or destroyed; a stopped sequence's locals are destroyed at once.
//
// Does not offer: results, or awaiting another sequence (wait_until on
// sequence_running does that).
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace dealership {

using SequenceId = std::uint64_t;

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double seconds = 0.0;
  std::function<bool()> condition;
};

class Sequence {
 public:
  struct promise_type {
    WaitRequest wait;
    std::exception_ptr failure;

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle handle) : handle_(handle) {}
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle release() { return std::exchange(handle_, {}); }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// The awaitable every wait helper returns.
struct Wait {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) { handle.promise().wait = std::move(request); }
  void await_resume() const noexcept {}
};

inline Wait wait_seconds(double game_seconds) { return Wait{{WaitKind::GameSeconds, game_seconds, {}}}; }
inline Wait wait_real_seconds(double real_seconds) { return Wait{{WaitKind::RealSeconds, real_seconds, {}}}; }
inline Wait next_frame() { return Wait{{WaitKind::NextFrame, 0.0, {}}}; }
inline Wait end_of_frame() { return Wait{{WaitKind::EndOfFrame, 0.0, {}}}; }
inline Wait wait_until(std::function<bool()> condition) {
  return Wait{{WaitKind::Until, 0.0, std::move(condition)}};
}

}  // namespace dealership
