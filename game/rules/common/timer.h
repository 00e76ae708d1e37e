/*
 * Counts down by the frame times given to Update and calls the handler once per Start, when the
 * time runs out.
 */
#pragma once

#include <functional>

namespace zorvik {

// A one-shot countdown that its owner advances every frame.
class Timer {
 public:
  enum class State { Init = 0, Update = 1, Over = 2 };

  void Start(float time, std::function<void()> handler) {
    _state = State::Update;
    _time = time;
    _handler = std::move(handler);
  }
  void Update(float deltaTime) {
    if (_state != State::Update) return;
    _time -= deltaTime;
    if (_time <= 0) {
      // Settled before the call, so the handler already sees Over and no time left.
      _state = State::Over;
      _time = 0;
      if (_handler) _handler();
    }
  }
  // Stops the countdown without calling the handler.
  void Reset() {
    _state = State::Init;
    _time = 0;
  }
  State GetState() const { return _state; }
  float TimeLeft() const { return _time; }

 private:
  State _state = State::Init;
  float _time = 0;
  std::function<void()> _handler;
};

}  // namespace zorvik
