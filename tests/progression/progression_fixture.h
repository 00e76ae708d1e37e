#pragma once

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/rules/common/text_format.h"
#include "game/rules/tables/table_manager.h"
#include "game/services/ui/atlas_manager.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/ui_manager.h"
#include "support/main_scene_fixture.h"

namespace zorvik::testing {

// A returning player on the main page, ready to open the progression views. Tests that depend
// on table numbers give their own rows before the main scene is built.
class ProgressionTest : public MainSceneTest {
 protected:
  // The rows of a table, for this test only.
  template <class Table>
  static void SetRows(std::vector<typename Table::Row> rows) {
    static_cast<Table&>(*TableManager::allDics()[Table::ClassName]).list = std::move(rows);
  }

  void StartPlayer(int playerLevel, int heroLevel = 6) {
    StartReturningPlayer(heroLevel, 10);
    Player().PlayerLevel = playerLevel;
    engine.Step(Frame);
    UIManager::Instance()->ReturnHome();
  }

  void Open(const std::string& view) {
    UIManager::Instance()->ReturnHome();
    UIManager::Instance()->ShowUI(view);
    engine.Step(Frame);
  }

  template <class View>
  View* Current() {
    return dynamic_cast<View*>(UIManager::Instance()->CurrentUI());
  }

  // The toast on screen; none once it has faded.
  std::string Toast() {
    engine::GameObject* text = FindAny("TipsCanvas/Tips/TipsText");
    return text && text->ActiveInHierarchy() ? text->GetComponent<engine::Text>()->GetText() : "";
  }
  std::string TextOf(const std::string& path) {
    engine::GameObject* object = FindAny(path);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : "<missing " + path + ">";
  }
  float SliderOf(const std::string& path) {
    engine::GameObject* object = FindAny(path);
    auto* slider = object ? object->GetComponent<engine::Slider>() : nullptr;
    return slider ? slider->Value() : -1;
  }
  static std::string Text(const char* key) { return LocalizationManager::GetStringOf(key); }
  static std::string Format(const char* key, const std::vector<FormatArg>& args) {
    return LocalizationManager::GetStringFormatOf(key, args);
  }
};

}  // namespace zorvik::testing
