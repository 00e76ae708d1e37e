/*
 * Shows one toast at a time on a shared text and background. ShowTips sets the text and colour,
 * then starts a routine that holds, floats and fades both parts. The _showing flag marks a routine
 * in progress, which a new toast stops before starting its own. The parts may be absent, so they
 * are checked before use.
 */
#include "game/services/ui/tips_view.h"

#include "engine/core/engine.h"
#include "engine/log.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

namespace {
engine::Color WithAlpha(engine::Color color, float alpha) {
  color.a = alpha;
  return color;
}
}  // namespace

void TipsView::Show(const std::string& tips) {
  // The qualifier is needed: the plain name would find the member ShowNotice, which needs an
  // instance.
  zorvik::ShowNotice(tips);
}

void TipsView::Show(const std::string& tips, engine::Vec3 localPosition) {
  Show(tips, localPosition, engine::Color::Black());
}

void TipsView::Show(const std::string& tips, engine::Vec3 localPosition, engine::Color color) {
  engine::Log::Info("toast:" + tips);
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
    // A stopped routine does not reach its own ending, so the parts are hidden and the flag
    // cleared here.
    SetBoth(false);
    StopRoutine(_routine);
    _showing = false;
  }
  // The colour asked for may be a fading toast's current one: every toast starts opaque.
  if (engine::Text* text = TipsText.Get()) {
    text->SetText(tips);
    text->SetColor(WithAlpha(color, 1));
  }
  // Set before the routine starts, because the routine reads it for the first placement and again
  // on each frame of the float.
  _localPosition = localPosition;
  _routine = StartRoutine(ShowRoutine());
}

engine::Routine TipsView::ShowRoutine() {
  _showing = true;
  PlaceBoth(_localPosition);
  SetBoth(true);
  // An interrupted fade can leave the background half transparent; the text was already made
  // opaque in ShowTips.
  if (engine::Image* bg = Bg.Get()) bg->SetColor(engine::Color::White());

  co_await engine::WaitForSeconds(HoldSeconds);

  engine::Engine& engine = engine::Engine::Current();
  double start = engine.Time();
  // Read after the hold, so a colour changed during it is the one that fades.
  engine::Color textColor = TipsText ? TipsText->GetColor() : engine::Color::White();
  engine::Color bgColor = Bg ? Bg->GetColor() : engine::Color::White();
  while (engine.Time() - start < ShowTime) {
    // t runs from 0 towards 1. With ShowTime 1.5 and 0.75 seconds gone, t is 0.5, so the toast is
    // 60 above its start at half alpha.
    float t = static_cast<float>((engine.Time() - start) / ShowTime);
    engine::Vec3 position = _localPosition;
    position.y = _localPosition.y + _distance * t;
    PlaceBoth(position);
    if (engine::Text* text = TipsText.Get()) text->SetColor(WithAlpha(textColor, 1 - t));
    if (engine::Image* bg = Bg.Get()) bg->SetColor(WithAlpha(bgColor, 1 - t));
    co_await engine::NextFrame();
  }
  // The last frame leaves the text almost transparent; restoring its alpha lets CurrentColor
  // report an opaque colour between toasts.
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
