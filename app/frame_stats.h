#pragma once

#include <string>

namespace zorvik::app {

// How steady the frame loop ran: frames per second, late frames and the slowest one.
class FrameStats {
 public:
  void Add(double frameSeconds);
  int Frames() const { return _frames; }
  double PerSecond() const { return _seconds > 0 ? _frames / _seconds : 0; }
  // Frames that took longer than two frames' time at 60 per second.
  int Late() const { return _late; }
  double Slowest() const { return _slowest; }
  // "3600 frames in 60.0 s: 60.0 per second, 2 late, the slowest 41 ms"
  std::string Summary() const;

 private:
  int _frames = 0;
  double _seconds = 0;
  int _late = 0;
  double _slowest = 0;
};

}  // namespace zorvik::app
