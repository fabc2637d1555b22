#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace furrow {

// What a suspended sequence waits for.
struct Wait {
  enum class Clock { frame, scaled, real };
  Clock clock = Clock::frame;
  double until = 0;               // seconds on the chosen clock (scaled or real)
  std::uint64_t after_frame = 0;  // for Clock::frame: resume in a later frame than this one
};

// A timed sequence: a coroutine owned by a behaviour, resumed by the runtime when its wait is over.
//   Sequence Loading::forward() { co_await seconds(2); runtime().load_scene(1); }
class Sequence {
 public:
  struct promise_type {
    Wait wait;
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
  ~Sequence() { reset(); }

  bool done() const { return !handle_ || handle_.done(); }
  promise_type& promise() const { return handle_.promise(); }
  Handle handle() const { return handle_; }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Awaitable waits; each reads the runtime's clocks once, when the sequence suspends.
struct WaitAwaiter {
  Wait::Clock clock;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

// Wait this many seconds of scaled game time (stands still while the time scale is 0).
inline WaitAwaiter seconds(double s) {
  return {Wait::Clock::scaled, s};
}
// Wait this many seconds of real time, whatever the time scale.
inline WaitAwaiter real_seconds(double s) {
  return {Wait::Clock::real, s};
}
// Resume in the next frame.
inline WaitAwaiter next_frame() {
  return {Wait::Clock::frame, 0};
}

}  // namespace furrow
