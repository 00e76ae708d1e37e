#pragma once

#include <cstdint>
#include <vector>

namespace zorvik::app {

// Keeps the frame loop at its target rate. With vertical sync the display's wait paces the
// loop; some drivers claim vertical sync and do not wait, so the pacer watches the first
// frames and falls back to a timer when the frames come too fast.
class FramePacer {
 public:
  explicit FramePacer(bool vsync) : _trustVSync(vsync), _probing(vsync) {}

  // At the end of a frame: `workSeconds` is the frame's time so far (presentation included);
  // returns how long to sleep before the next frame.
  double Pace(double nowSeconds, double workSeconds, double period);
  bool UsesTimer() const { return !_trustVSync; }

 private:
  static constexpr int ProbeFrames = 60;
  bool _trustVSync;
  bool _probing;
  std::vector<double> _probe;
  double _deadline = 0;
};

}  // namespace zorvik::app
