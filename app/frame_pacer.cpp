/*
 * Works out the sleep after each frame: none while probing or when vertical sync proves itself,
 * otherwise the time left to a running deadline.
 */
#include "app/frame_pacer.h"

#include <algorithm>

namespace zorvik::app {

double FramePacer::Pace(double nowSeconds, double workSeconds, double period) {
  if (_probing) {
    _probe.push_back(workSeconds);
    if (static_cast<int>(_probe.size()) >= ProbeFrames) {
      // The median ignores the slow frames of loading a scene.
      std::nth_element(_probe.begin(), _probe.begin() + ProbeFrames / 2, _probe.end());
      _trustVSync = _probe[ProbeFrames / 2] >= period * 0.7;
      _probing = false;
    }
    return 0;
  }
  if (_trustVSync) return 0;
  // After falling more than a period behind, the deadline restarts, so lost frames are not rushed
  // through.
  if (_deadline == 0 || nowSeconds - _deadline > period) _deadline = nowSeconds;
  _deadline += period;
  return std::max(0.0, _deadline - nowSeconds);
}

}  // namespace zorvik::app
