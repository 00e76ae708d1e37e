#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/log.h"
#include "game/rules/tables/config_tbl.h"
#include "game/services/ui/ui_base.h"
#include "game/services/ui/ui_manager.h"
#include "support/data_fixture.h"
#include "support/fixture_content.h"

namespace zorvik::testing {

// A view that remembers the arguments it was shown with.
class ArgsProbeView : public UIBase {
 public:
  void OnEnter(const UIArgs& obj) override { Entered.push_back(obj); }
  std::vector<UIArgs> Entered;
};

// The data fixture with the tests' whole table set (tests/fixtures/content). A test that needs
// other rows replaces one table with ReplaceTable.
class EconomyTest : public DataTest {
 protected:
  void LoadTables() override {
    engine::Resources::SetContentRoot(FixtureContent);
    TableManager::Init();
  }

  // `name` is the table's resource name ("LevelUp"), `rows` its JSON array.
  static void ReplaceTable(const std::string& name, const std::string& rows) {
    TableManager::RefreshTbl(name, rows);
  }
  // Sets named settings over the game's own.
  static void SetConfig(const std::map<std::string, std::string>& values) {
    ConfigTbl table = *TableManager::GetTable<ConfigTbl>();
    for (const auto& [key, value] : values) {
      auto row = std::find_if(table.list.begin(), table.list.end(),
                              [&key](const ConfigConfig& config) { return config.key == key; });
      if (row != table.list.end())
        row->value = value;
      else
        table.list.push_back({key, value, ""});
    }
    ReplaceTable("Config", engine::ToJson(table.list));
  }

  // Moves the virtual clock to a local moment.
  static void SetNow(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    engine::Clock::SetVirtual(engine::DateTime::FromParts(year, month, day, hour, minute, second));
  }

  // The arguments of every host call of `method`, in order.
  std::vector<std::vector<engine::HostValue>> CallsOf(const std::string& method) const {
    std::vector<std::vector<engine::HostValue>> calls;
    for (const auto& [name, args] : host.Calls)
      if (name == method) calls.push_back(args);
    return calls;
  }

  // A view stack holding probe views of the given names.
  UIManager* BuildViewStack(const std::vector<std::string>& names) {
    auto* root = engine::GameObject::Create("UIManager");
    root->SetActive(false);
    auto* manager = root->AddComponent<UIManager>();
    for (const auto& name : names) {
      auto* view = engine::GameObject::Create(name, root);
      view->SetActive(false);
      manager->AllUI.emplace_back(view->AddComponent<ArgsProbeView>());
    }
    root->SetActive(true);
    return manager;
  }
  static ArgsProbeView* Probe(UIManager* manager, const std::string& name) {
    return dynamic_cast<ArgsProbeView*>(manager->FindUI(name));
  }
};

}  // namespace zorvik::testing
