#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/host_bridge.h"
#include "engine/settings_store.h"
#include "engine/ui/canvas.h"
#include "game/services/host/sdk_manager.h"
#include "game/services/ui/ui_base.h"
#include "game/services/ui/ui_manager.h"
#include "game/services/ui/view_catalog.h"
#include "game/services/ui/widget_factory.h"

namespace zorvik::testing {

// A host that keeps every call with its text arguments.
class HostCallLog : public engine::HostBridge {
 public:
  struct Entry {
    std::string Method;
    std::vector<std::string> Args;
  };
  engine::HostValue Call(std::string_view method,
                         const std::vector<engine::HostValue>& args) override {
    Entry entry{std::string(method), {}};
    for (auto& arg : args)
      entry.Args.push_back(std::holds_alternative<std::string>(arg) ? std::get<std::string>(arg)
                                                                    : std::string("?"));
    Calls.push_back(std::move(entry));
    return {};
  }
  int Count(std::string_view method) const {
    int count = 0;
    for (auto& call : Calls) count += call.Method == method;
    return count;
  }
  std::vector<Entry> Calls;
};

// A view that remembers how the view stack drove it.
class ProbeView : public UIBase {
 public:
  void Init() override { ++Inits; }
  void OnEnter(const UIArgs& obj) override { Entered.push_back(obj); }
  void OnAfterShow() override { ++AfterShows; }
  int Inits = 0;
  int AfterShows = 0;
  std::vector<UIArgs> Entered;
};

// A full-screen probe view with a close button at its lower part, like the game's pop-ups.
inline engine::GameObject* BuildProbeView(engine::GameObject* parent) {
  auto* view = WidgetFactory::MakeImage(parent, "probe", {720, 1280})->Owner();
  view->AddComponent<ProbeView>();
  auto* close = WidgetFactory::MakeButton(view, "CloseBtn", {200, 80}, {0, -400, 0});
  close->OnClick.AddListener([] { UIManager::Instance()->CloseUI(); });
  return view;
}

// A headless engine, an in-memory store and the host log, with a view stack built from probe
// views under a canvas and the host bridge it reports to, the way the main scene builds them.
class ViewStackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::Install(store.get());
    engine::Host::Install(&host);
  }
  void TearDown() override {
    engine::Host::Install(nullptr);
    engine::Prefs::Install(nullptr);
  }

  UIManager* BuildStack(const std::vector<std::string>& names) {
    ViewCatalog catalog;
    for (auto& name : names) catalog.Register(name, BuildProbeView);
    return BuildStack(catalog);
  }
  UIManager* BuildStack(const ViewCatalog& catalog) {
    engine::GameObject::Create("GameManagers")->AddComponent<SDKManager>();
    canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* root = WidgetFactory::MakeRect(canvas, "UIManager", canvas->Size);
    root->SetActive(false);
    manager = root->AddComponent<UIManager>();
    manager->AllUI = catalog.BuildAll(root);
    root->SetActive(true);
    return manager;
  }
  ProbeView* Probe(const std::string& name) const {
    return dynamic_cast<ProbeView*>(manager->FindUI(name));
  }
  std::vector<std::string> HistoryNames() const {
    std::vector<std::string> names;
    for (auto& entry : manager->History()) names.push_back(entry._uiName);
    return names;
  }

  engine::Engine engine;
  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::InMemory();
  HostCallLog host;
  engine::GameObject* canvas = nullptr;
  UIManager* manager = nullptr;
};

}  // namespace zorvik::testing
