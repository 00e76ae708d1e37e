/*
 * Moves its object in a straight line to a target and reports the arrival once. Init sets the
 * speed and starts both the flight and the longer in-use timer; Update advances them separately.
 */
#include "game/features/pages/fly_red.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace zorvik {

void FlyRed::Init(engine::Vec3 start, engine::Vec3 target, std::function<void()> onFinished) {
  engine::GameObject* pocket = Owner();
  pocket->SetPosition(start);
  _target = target;
  _onFinished = std::move(onFinished);
  // The flight time is fixed, not the speed: a distance of 600 gives 1200 per second.
  _speed = engine::Vec3::Distance(start, target) / FlightSeconds;
  // Hidden and shown again, so its look starts over.
  pocket->SetActive(false);
  pocket->SetActive(true);
  _playing = true;
  _flying = true;
}

void FlyRed::Update() {
  float deltaTime = static_cast<float>(engine::Engine::Current().DeltaTime());
  if (_flying) {
    engine::GameObject* pocket = Owner();
    float step = _speed * deltaTime;
    if (engine::Vec3::Distance(pocket->Position(), _target) <= step) {
      pocket->SetPosition(_target);
      // The flag and the stored callback are cleared before the call, so an action that launches
      // this object again keeps its new flight.
      _flying = false;
      if (auto onFinished = std::exchange(_onFinished, nullptr)) onFinished();
    } else {
      pocket->SetPosition(engine::Vec3::MoveTowards(pocket->Position(), _target, step));
    }
  }
  if (_playing) {
    _playingTime += deltaTime;
    if (_playingTime >= PlayingSeconds) {
      _playing = false;
      _playingTime = 0;
    }
  }
}

}  // namespace zorvik
