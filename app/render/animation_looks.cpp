/*
 * Turns an animator's current state and its progress into offsets, scale, turn and alpha for the
 * object it plays on. Nothing is kept between calls: each look is worked out afresh from the
 * state's normalized time. One-shot motions use that time held at 1, so they rest on their final
 * pose, while repeating ones use its fractional part.
 */
#include "app/render/animation_looks.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace zorvik::app {

namespace {
constexpr float Pi = std::numbers::pi_v<float>;
}  // namespace

AnimationLook AnimationLook::Of(const engine::Animator& animator) {
  AnimationLook look;
  if (!animator.IsActiveAndEnabled() || animator.CurrentState().empty()) return look;
  engine::AnimatorStateInfo state = animator.GetCurrentAnimatorStateInfo();
  float t = state.NormalizedTime;
  float once = std::clamp(t, 0.0f, 1.0f);
  float cycle = t - std::floor(t);
  const std::string& name = state.Name;
  if (name == "fx_ui_heti1") {
    // Two heroes become one: a swell and a flash.
    look.Scale = 1 + 0.22f * std::sin(Pi * once);
    look.Flash = Burst::Merge;
    look.FlashTime = once;
  } else if (name == "fx_ui_ty_9p") {
    // Money jumps up and fades away.
    look.OffsetY = 26 * (1 - (1 - once) * (1 - once));
    look.Scale = 1 + 0.15f * std::sin(Pi * std::min(once * 2, 1.0f));
    look.Alpha = once < 0.65f ? 1 : 1 - (once - 0.65f) / 0.35f;
  } else if (name == "hero2") {
    look.Scale = 1 + 0.12f * std::sin(Pi * once);
  } else if (name == "hero") {
    look.OffsetY = 2 * std::sin(2 * Pi * cycle);
  } else if (name == "guide_hand") {
    look.OffsetY = -14 * std::fabs(std::sin(Pi * cycle));
    look.Scale = 1 - 0.08f * std::fabs(std::sin(Pi * cycle));
  } else if (name == "guide_drag") {
    // Press, slide one grid cell to the right, let go and fade.
    float slide = std::clamp((cycle - 0.15f) / 0.55f, 0.0f, 1.0f);
    // Smoothstep, so the hand starts and stops gently: at cycle 0.425 slide is 0.5 and the offset
    // 80, and from cycle 0.7 on it stays at 160.
    look.OffsetX = 160 * (slide * slide * (3 - 2 * slide));
    look.Scale = cycle < 0.15f || cycle > 0.7f ? 1 : 0.9f;
    look.Alpha = cycle < 0.8f ? 1 : 1 - (cycle - 0.8f) / 0.2f;
  } else if (name == "online_shake") {
    look.Rotation = cycle < 0.5f ? 10 * std::sin(4 * Pi * cycle * 2) * (1 - cycle * 2) : 0;
  }
  return look;
}

}  // namespace zorvik::app
