#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace zorvik::engine {

// What a suspended routine waits for before it goes on.
struct RoutineWait {
  enum class Kind { Immediately, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until };
  Kind kind = Kind::Immediately;
  double until = 0;
  std::function<bool()> condition;
};

// A routine that stops and goes on later: a C++20 coroutine run by the frame loop on behalf of a
// component. Inside it, co_await WaitForSeconds(s), WaitForRealSeconds(s), NextFrame(),
// EndOfFrame(), WaitUntil(pred) or another Routine (which runs to its end first).
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::coroutine_handle<promise_type> child;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    ~promise_type() {
      if (child) child.destroy();
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : _handle(handle) {}
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(_handle); }
  Handle Release() { return std::exchange(_handle, {}); }

  // Awaiting a routine nests it: the outer routine goes on once the inner one has finished.
  bool await_ready() const noexcept { return !_handle; }
  void await_suspend(Handle outer) noexcept {
    outer.promise().child = Release();
    outer.promise().wait = {};
  }
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  Handle _handle;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) { handle.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

detail::WaitAwaiter WaitForSeconds(double gameSeconds);
detail::WaitAwaiter WaitForRealSeconds(double realSeconds);
detail::WaitAwaiter NextFrame();
detail::WaitAwaiter EndOfFrame();
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);

}  // namespace zorvik::engine
