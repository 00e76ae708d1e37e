#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "game/rules/common/notices.h"
#include "game/services/ui/ui_args.h"
#include "game/services/ui/ui_manager.h"

namespace zorvik {

// The object of a widget or part held by a view field; none when it is gone.
template <class T>
engine::GameObject* ObjectOf(const engine::Ref<T>& ref) {
  T* target = ref.Get();
  if (!target) return nullptr;
  if constexpr (std::is_same_v<T, engine::GameObject>)
    return target;
  else
    return target->Owner();
}

template <class T>
void SetShown(const engine::Ref<T>& ref, bool shown) {
  if (engine::GameObject* object = ObjectOf(ref)) object->SetActive(shown);
}

template <class T>
bool IsShown(const engine::Ref<T>& ref) {
  engine::GameObject* object = ObjectOf(ref);
  return object && object->ActiveSelf();
}

// Runs `click` on `view` at each press of `button`, for as long as the view exists.
template <class View>
void BindClick(const engine::Ref<engine::Button>& button, View* view, void (View::*click)()) {
  if (!button || !view) return;
  engine::Ref<View> self(view);
  button->OnClick.AddListener([self, click] {
    if (View* target = self.Get()) (target->*click)();
  });
}

inline void ShowView(const std::string& name, UIArgs args = {}) {
  if (UIManager* ui = UIManager::Instance()) ui->ShowUI(name, std::move(args));
}

// A message the player must not miss, such as a withdrawal paid: the message box, which stays
// until it is closed, instead of a toast that fades. Without the view stack, the toast.
inline void ShowConfirmation(const std::string& text) {
  engine::Log::Info("confirmation:" + text);
  if (UIManager* ui = UIManager::Instance())
    ui->ShowUI("ui_tipsView", {text});
  else
    ShowNotice(text);
}

inline void CloseView(std::function<void()> onFinished = nullptr) {
  if (UIManager* ui = UIManager::Instance())
    ui->CloseUI(std::move(onFinished));
  else if (onFinished)
    onFinished();
}

}  // namespace zorvik
