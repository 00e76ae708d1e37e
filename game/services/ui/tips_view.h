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

// The toast: a short text on an opaque plate over everything, held long enough to be read,
// then floated up and faded out. The plate grows to hold every line of the text, so nothing
// under it shows through. A new toast replaces the one on screen; toasts are not queued.
class TipsView : public SingletonBehaviour<TipsView, Notices>, public Notices {
 public:
  static constexpr int FontSize = 28;
  static constexpr float TextWidth = 560;
  static constexpr float LineHeight = 38;
  static constexpr float Padding = 18;
  // The hold of the shortest and of the longest texts.
  static constexpr double ShortestHoldSeconds = 2;
  static constexpr double LongestHoldSeconds = 7;

  engine::Ref<engine::Text> TipsText;
  engine::Ref<engine::Image> Bg;
  // Seconds of the float-and-fade after the hold.
  float ShowTime = 0.4f;

  // How long a toast of this text stays still and opaque: time to read it at a relaxed pace.
  static double HoldSeconds(const std::string& tips);
  // The lines the text takes at the toast's font size and width (CJK characters are a full
  // em wide, others about half), counting its own line breaks.
  static int LineCount(const std::string& tips);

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
  void FitPlate(const std::string& tips);

  engine::Vec3 _localPosition;
  double _holdSeconds = 0;
  bool _showing = false;
  float _distance = 120;
  engine::RoutineHandle _routine;
};

}  // namespace zorvik
