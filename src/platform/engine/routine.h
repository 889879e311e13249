#pragma once
// Resumable routines on C++20 coroutines: a routine waits (scaled or unscaled seconds, one
// frame, a condition) and is resumed by the engine on the main thread. No thread each.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

using RoutineId = uint64_t;
constexpr RoutineId kNoRoutine = 0;

/// What the innermost suspended frame of a routine chain waits for.
struct RoutineWait {
  enum class Kind { None, Seconds, UnscaledSeconds, NextFrame, Until };
  Kind kind = Kind::None;
  double due = 0;
  std::function<bool()> until;
  std::coroutine_handle<> resumePoint;
};

/// The return type of a routine function: `eng::Routine Blink() { co_await eng::WaitSeconds(1); }`.
/// A routine co_awaiting another runs it to its end as one nested step.
class Routine {
 public:
  struct promise_type {
    RoutineWait* wait = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto c = h.promise().continuation;
        return c ? c : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();
  }

  bool IsValid() const { return static_cast<bool>(h_); }
  bool IsDone() const { return !h_ || h_.done(); }
  Handle GetHandle() const { return h_; }

  // Awaiting a routine from another routine.
  bool await_ready() const noexcept { return IsDone(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    h_.promise().wait = parent.promise().wait;
    h_.promise().continuation = parent;
    return h_;
  }
  void await_resume() {
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
  }

 private:
  Handle h_;
};

/// Waits this many seconds of scaled time (stands still while the time scale is 0).
struct WaitSeconds {
  double seconds;
  explicit WaitSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

/// Waits this many seconds of unscaled time.
struct WaitUnscaledSeconds {
  double seconds;
  explicit WaitUnscaledSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

/// Waits until the next frame's routine step.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

/// Waits until the condition holds; checked once a frame (at once if it already holds).
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

}  // namespace eng
