#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/vec.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/rules/common/notices.h"
#include "game/rules/common/singleton_behaviour.h"
#include "game/rules/common/text_format.h"

namespace zorvik {

// The toast: one line of text over everything that floats up and fades out. A new toast
// replaces the one on screen; toasts are not queued.
class TipsView : public SingletonBehaviour<TipsView, Notices>, public Notices {
 public:
  static constexpr double HoldSeconds = 0.5;

  engine::Ref<engine::Text> TipsText;
  engine::Ref<engine::Image> Bg;
  // Seconds of the float-and-fade after the hold.
  float ShowTime = 1.5f;

  // At the origin, in the text's current colour.
  static void Show(const std::string& tips);
  // In black.
  static void Show(const std::string& tips, engine::Vec3 localPosition);
  static void Show(const std::string& tips, engine::Vec3 localPosition, engine::Color color);
  static void ShowByKey(const std::string& key, const std::vector<FormatArg>& pars);
  // The toast text's colour now (white when there is no toast object).
  static engine::Color CurrentColor();

  void ShowTips(const std::string& tips, engine::Vec3 localPosition, engine::Color color);
  void ShowNotice(const std::string& text) override;
  bool Showing() const { return _showing; }
  float Distance() const { return _distance; }

 private:
  engine::Routine ShowRoutine();
  void SetBoth(bool shown);
  void PlaceBoth(engine::Vec3 localPosition);

  engine::Vec3 _localPosition;
  bool _showing = false;
  float _distance = 120;
  engine::RoutineHandle _routine;
};

}  // namespace zorvik
