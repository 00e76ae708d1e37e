#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/rules/common/singleton_behaviour.h"
#include "game/rules/records/pop_ups.h"
#include "game/services/ui/ui_args.h"
#include "game/services/ui/ui_base.h"

namespace zorvik {

// Shows one view at a time by name and keeps the history: opening a view hides the current
// one and remembers it, closing a view brings back the one before it with the arguments it was
// first shown with.
class UIManager : public SingletonBehaviour<UIManager, PopUps>, public PopUps {
 public:
  struct UICache {
    std::string _uiName;
    UIArgs _objs;
  };

  std::vector<engine::Ref<UIBase>> AllUI;
  // While this holds (the player is dragging a hero), views asked for wait and open, in order,
  // once it no longer does: a pop-up never takes the drop from under the finger.
  std::function<bool()> HoldViews;

  void ShowUI(const std::string& uiName, UIArgs parms = {});
  void CloseUI(std::function<void()> onFinished = nullptr);
  void ReturnHome();

  UIBase* CurrentUI() const { return _currentUI.Get(); }
  bool ShowingUI() const { return !_showingUI.empty(); }
  bool Inited() const { return _inited; }
  // The history, oldest first; the last entry is the current view while one is shown.
  const std::vector<UICache>& History() const { return _showingUI; }
  // The view registered under a name; none for an unknown name.
  UIBase* FindUI(const std::string& uiName) const;

  // Every button in the subtree of `root` reports its clicks to the host as a press of
  // `viewName`'s button, both names without the engine's "(Clone)" suffix.
  static void AddEventButton(engine::GameObject* root, const std::string& viewName);
  // Calls `onTraverse` for `root` and then for each object below it, parents first.
  static void Traverse(engine::GameObject* root,
                       const std::function<void(engine::GameObject*)>& onTraverse);
  static std::string WithoutClone(std::string name);

  bool AnyViewOpen() const override;
  void ShowPopUp(const std::string& viewName) override;
  void ShowMoneyPopUp(const std::string& viewName, int amount, EGetMoneyType type) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void HideView(UIBase* view);

  bool _inited = false;
  engine::Ref<UIBase> _currentUI;
  std::map<std::string, engine::Ref<UIBase>> _uiDictionary;
  std::vector<UICache> _showingUI;
  std::vector<UICache> _held;
};

}  // namespace zorvik
