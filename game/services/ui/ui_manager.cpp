/*
 * Opens, closes and restores views by object name, with one current view and a history of entries.
 * ShowUI pushes an entry and makes its view current; CloseUI pops it and shows the entry below
 * again with its saved arguments. While HoldViews returns true, requests wait in _held until
 * Update replays them in order. It also walks object trees to attach click sounds and press
 * reports to buttons.
 */
#include "game/services/ui/ui_manager.h"

#include "engine/ui/button.h"
#include "game/services/ui/audio_manager.h"
#include "game/services/ui/view_stack_events.h"

namespace zorvik {

namespace {
constexpr std::string_view kCloneSuffix = "(Clone)";

void TellViewChange() {
  if (ViewStackEvents* events = ViewStackEvents::Current()) events->OnViewChange();
}
}  // namespace

// Removes the suffix wherever it occurs, not just once at the end: "Shop(Clone)(Clone)" becomes
// "Shop".
std::string UIManager::WithoutClone(std::string name) {
  for (size_t at = name.find(kCloneSuffix); at != std::string::npos; at = name.find(kCloneSuffix))
    name.erase(at, kCloneSuffix.size());
  return name;
}

void UIManager::Awake() {
  SingletonBehaviour::Awake();
  _uiDictionary.clear();
  _showingUI.clear();
  // Views are keyed by their object's exact name, so of two views with the same name the later one
  // is found.
  for (auto& view : AllUI) {
    if (!view) continue;
    view->Init();
    _uiDictionary[view->Owner()->Name()] = view;
  }
  // Covers the buttons that exist under this object now; ones added later get no click sound from
  // here.
  Traverse(Owner(), [](engine::GameObject* object) {
    for (auto* button : object->GetComponents<engine::Button>())
      button->OnClick.AddListener([] {
        if (auto* audio = AudioManager::Instance()) audio->PlayEffectAudio("click", 1.0f, false);
      });
  });
  _inited = true;
}

bool UIManager::AnyViewOpen() const {
  return CurrentUI() != nullptr;
}

void UIManager::ShowPopUp(const std::string& viewName) {
  ShowUI(viewName);
}

void UIManager::ShowMoneyPopUp(const std::string& viewName, int amount, EGetMoneyType type) {
  ShowUI(viewName, {amount, type});
}

UIBase* UIManager::FindUI(const std::string& uiName) const {
  auto it = _uiDictionary.find(uiName);
  return it == _uiDictionary.end() ? nullptr : it->second.Get();
}

void UIManager::HideView(UIBase* view) {
  if (!view) return;
  view->Owner()->SetActive(false);
  view->Owner()->SetAsLastSibling();
}

void UIManager::ShowUI(const std::string& uiName, UIArgs parms) {
  if (HoldViews && HoldViews()) {
    _held.push_back({uiName, std::move(parms)});
    return;
  }
  if (UIBase* current = _currentUI.Get()) {
    // The view is already on screen: the new arguments are dropped and OnEnter is not run again.
    if (current->Owner()->Name() == uiName) return;
    TellViewChange();
    // The replaced view is hidden but its history entry stays, which is how CloseUI can return to
    // it.
    current->Owner()->SetActive(false);
    _currentUI = nullptr;
  }
  UIBase* view = FindUI(uiName);
  if (!view) {
    engine::Log::Error("ui not exist : " + uiName);
    return;
  }
  // Set before OnEnter, so that an argument mismatch met there is logged under this view's name.
  _currentUI = view;
  // The arguments are copied because OnEnter still reads them. Pushing first also puts the entry
  // of a view opened from within OnEnter above this one.
  _showingUI.push_back({uiName, parms});
  view->Owner()->SetAsFirstSibling();
  view->Owner()->SetActive(true);
  view->OnEnter(parms);
  view->OnAfterShow();
}

void UIManager::Update() {
  if (_held.empty() || (HoldViews && HoldViews())) return;
  // Taken out before the loop, because showing one view may start a new hold, and ShowUI then
  // appends the remaining ones to _held again.
  std::vector<UICache> held = std::move(_held);
  _held.clear();
  for (UICache& view : held) ShowUI(view._uiName, std::move(view._objs));
}

void UIManager::CloseUI(std::function<void()> onFinished) {
  if (UIBase* current = _currentUI.Get()) {
    TellViewChange();
    HideView(current);
    _currentUI = nullptr;
    if (!_showingUI.empty()) _showingUI.pop_back();
  } else {
    engine::Log::Error("no ui showing");
  }
  // Runs once the closed view is gone and before the previous one returns, so the action may open
  // a view of its own.
  if (onFinished) onFinished();
  // A view the action opened stays current with its own entry; re-showing it would drop that
  // entry, and the view would then outlive ReturnHome.
  if (UIBase* opened = _currentUI.Get();
      opened && !_showingUI.empty() && _showingUI.back()._uiName == opened->Owner()->Name())
    return;
  if (!_showingUI.empty()) {
    // Popped because ShowUI pushes it again. With "Bag" below "Shop", closing "Shop" removes both
    // entries and then shows "Bag", leaving it as the single entry.
    UICache entry = std::move(_showingUI.back());
    _showingUI.pop_back();
    ShowUI(entry._uiName, std::move(entry._objs));
  }
}

void UIManager::ReturnHome() {
  while (!_showingUI.empty()) {
    std::string name = std::move(_showingUI.back()._uiName);
    _showingUI.pop_back();
    HideView(FindUI(name));
  }
  _currentUI = nullptr;
  TellViewChange();
}

void UIManager::AddEventButton(engine::GameObject* root, const std::string& viewName) {
  std::string window = WithoutClone(viewName);
  Traverse(root, [&](engine::GameObject* object) {
    for (auto* button : object->GetComponents<engine::Button>()) {
      std::string btn = WithoutClone(object->Name());
      // Captures copies of both names, since the listener runs long after these locals are gone.
      button->OnClick.AddListener([window, btn] {
        if (ViewStackEvents* events = ViewStackEvents::Current()) events->OnViewButton(window, btn);
      });
    }
  });
}

// Visits the root itself first, then each child's subtree in turn.
void UIManager::Traverse(engine::GameObject* root,
                         const std::function<void(engine::GameObject*)>& onTraverse) {
  if (!root) return;
  onTraverse(root);
  for (engine::GameObject* child : root->Children()) Traverse(child, onTraverse);
}

}  // namespace zorvik
