/*
 * Shows a box with one message. On entry the first view argument, or an empty string when there is
 * none, becomes text by its type; that same text goes to the label and then to OnShown, and either
 * button closes the view.
 */
#include "game/features/pages/tips_page.h"

#include <cstdint>

#include "game/features/pages/feed_ad_lock.h"
#include "game/rules/common/text_format.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

void TipsPage::Init() {
  if (SureBtn) SureBtn->OnClick.AddListener([] { CloseView(); });
  if (CloseBtn) CloseBtn->OnClick.AddListener([] { CloseView(); });
}

void TipsPage::OnEnter(const UIArgs& obj) {
  std::string message = obj.empty() ? std::string() : TextOf(obj[0]);
  if (DesLabel) DesLabel->SetText(message);
  LockForFeedAd(SureBtn, CloseBtn);
  if (OnShown) OnShown(message);
}

std::string TipsPage::TextOf(const std::any& value) {
  // The pointer form of any_cast yields null unless the stored type matches exactly, so int and
  // int64_t each need a line and an unsigned number gives an empty text.
  if (auto* text = std::any_cast<std::string>(&value)) return *text;
  if (auto* text = std::any_cast<const char*>(&value)) return *text ? *text : "";
  if (auto* flag = std::any_cast<bool>(&value)) return *flag ? "True" : "False";
  if (auto* number = std::any_cast<int>(&value)) return std::to_string(*number);
  if (auto* number = std::any_cast<int64_t>(&value)) return std::to_string(*number);
  if (auto* number = std::any_cast<float>(&value)) return FloatText(*number);
  if (auto* number = std::any_cast<double>(&value)) return FloatText(*number);
  return {};
}

}  // namespace zorvik
