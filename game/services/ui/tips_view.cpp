/*
 * Puts one short message at a time on screen, sizes its plate to the text, holds it, then floats
 * and fades it away. The static calls end in ShowTips, which sets the text, colour, position, hold
 * time and plate size before it starts ShowRoutine. The routine reads the position and hold time
 * from the members, so they must be set first. A message that arrives early stops the running
 * routine, so two never move the same objects.
 */
#include "game/services/ui/tips_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/log.h"
#include "engine/utf8.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

namespace {
engine::Color WithAlpha(engine::Color color, float alpha) {
  color.a = alpha;
  return color;
}

// Reading a toast: a moment to notice it, then about six characters a second.
constexpr double NoticeSeconds = 1.2;
constexpr double SecondsPerCharacter = 0.16;

// The one threshold also makes emoji wide, since their code points lie far above it.
bool FullWidth(char32_t code) {
  return code >= 0x2E80;
}

// Calls `each` with the width in ems of every character of one line, and `lineBreak` at "\n".
template <class Each, class Break>
void ForEachCharacter(const std::string& text, Each each, Break lineBreak) {
  const char* at = text.data();
  const char* end = at + text.size();
  while (at < end) {
    size_t length = engine::Utf8SequenceLength(at, end);
    // A zero length would leave `at` where it is and the loop would never end, so that byte counts
    // as one character.
    if (length == 0) length = 1;
    char32_t code = engine::Utf8CodePoint(at, length);
    if (code == U'\n')
      lineBreak();
    else
      each(FullWidth(code) ? 1.0 : 0.55);
    at += length;
  }
}
}  // namespace

double TipsView::HoldSeconds(const std::string& tips) {
  int characters = 0;
  ForEachCharacter(
      tips, [&](double) { ++characters; }, [] {});
  // Ten characters give 1.2 + 1.6 = 2.8 seconds; an empty text gets the lower bound, and from 37
  // characters on the upper one applies. Line breaks add no time.
  return std::clamp(NoticeSeconds + SecondsPerCharacter * characters, ShortestHoldSeconds,
                    LongestHoldSeconds);
}

int TipsView::LineCount(const std::string& tips) {
  const double lineEms = TextWidth / FontSize;
  int lines = 1;
  double used = 0;
  ForEachCharacter(
      tips,
      [&](double ems) {
        // A line holds 560 / 28 = 20 ems: twenty wide characters fit and the 21st opens a second
        // line, as does the 37th narrow one (37 * 0.55 = 20.35).
        if (used + ems > lineEms) {
          ++lines;
          used = 0;
        }
        used += ems;
      },
      [&] {
        ++lines;
        used = 0;
      });
  return lines;
}

void TipsView::Show(const std::string& tips) {
  // Unqualified, the name would find the member ShowNotice, which a static method cannot call
  // without an object.
  zorvik::ShowNotice(tips);
}

void TipsView::Show(const std::string& tips, engine::Vec3 localPosition) {
  Show(tips, localPosition, engine::Color::Black());
}

void TipsView::Show(const std::string& tips, engine::Vec3 localPosition, engine::Color color) {
  engine::Log::Info("toast:" + tips);
  // Without an instance the toast is only logged.
  if (TipsView* view = Instance()) view->ShowTips(tips, localPosition, color);
}

void TipsView::ShowNotice(const std::string& text) {
  ShowTips(text, {}, CurrentColor());
}

void TipsView::ShowByKey(const std::string& key, const std::vector<FormatArg>& pars) {
  Show(LocalizationManager::GetStringFormatOf(key, pars));
}

engine::Color TipsView::CurrentColor() {
  TipsView* view = Instance();
  engine::Text* text = view ? view->TipsText.Get() : nullptr;
  return text ? text->GetColor() : engine::Color::White();
}

void TipsView::SetBoth(bool shown) {
  SetShown(TipsText, shown);
  SetShown(Bg, shown);
}

void TipsView::ShowTips(const std::string& tips, engine::Vec3 localPosition, engine::Color color) {
  if (_showing) {
    SetBoth(false);
    StopRoutine(_routine);
    _showing = false;
  }
  // The colour asked for may be a fading toast's current one: every toast starts opaque.
  if (engine::Text* text = TipsText.Get()) {
    text->SetText(tips);
    text->SetColor(WithAlpha(color, 1));
  }
  _localPosition = localPosition;
  _holdSeconds = HoldSeconds(tips);
  FitPlate(tips);
  _routine = StartRoutine(ShowRoutine());
}

// The renderer breaks lines a little differently from the estimate, so the plate keeps half a
// line to spare.
void TipsView::FitPlate(const std::string& tips) {
  float height = LineHeight * static_cast<float>(LineCount(tips));
  if (engine::Text* text = TipsText.Get()) text->Owner()->Size = {TextWidth, height};
  // Two lines of text are 76 high, so the plate is 596 wide and 76 + 36 + 19 = 131 high.
  if (engine::Image* bg = Bg.Get())
    bg->Owner()->Size = {TextWidth + 2 * Padding, height + 2 * Padding + LineHeight / 2};
}

engine::Routine TipsView::ShowRoutine() {
  _showing = true;
  PlaceBoth(_localPosition);
  SetBoth(true);
  // A toast replaced in mid-fade leaves the plate translucent, so its colour is reset here.
  if (engine::Image* bg = Bg.Get()) bg->SetColor(engine::Color::White());

  co_await engine::WaitForSeconds(_holdSeconds);

  engine::Engine& engine = engine::Engine::Current();
  double start = engine.Time();
  engine::Color textColor = TipsText ? TipsText->GetColor() : engine::Color::White();
  engine::Color bgColor = Bg ? Bg->GetColor() : engine::Color::White();
  // With the default 0.4 seconds, 0.1 seconds in gives t = 0.25: 30 units up and alpha 0.75. A
  // ShowTime of zero skips the loop, and with it the division.
  while (engine.Time() - start < ShowTime) {
    float t = static_cast<float>((engine.Time() - start) / ShowTime);
    engine::Vec3 position = _localPosition;
    position.y = _localPosition.y + _distance * t;
    PlaceBoth(position);
    if (engine::Text* text = TipsText.Get()) text->SetColor(WithAlpha(textColor, 1 - t));
    if (engine::Image* bg = Bg.Get()) bg->SetColor(WithAlpha(bgColor, 1 - t));
    co_await engine::NextFrame();
  }
  if (engine::Text* text = TipsText.Get()) text->SetColor(WithAlpha(textColor, 1));
  SetBoth(false);
  PlaceBoth({});
  _showing = false;
}

void TipsView::PlaceBoth(engine::Vec3 localPosition) {
  if (engine::Text* text = TipsText.Get()) text->Owner()->LocalPosition = localPosition;
  if (engine::Image* bg = Bg.Get()) bg->Owner()->LocalPosition = localPosition;
}

}  // namespace zorvik
