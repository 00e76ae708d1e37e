#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/json.h"
#include "engine/log.h"
#include "robustness/mutator.h"
#include "support/fixture_content.h"
#include "support/main_scene_fixture.h"

namespace zorvik::testing {
namespace {

// BlankTexts empties every text that holds a number (an input the table fuzzer found). The
// settings table is left out of it: a setting whose text does not convert raises the format
// error to its reader, as the settings' readers are told.
enum class EDamage { Empty, Malformed, Zeros, Negative, Huge, BlankTexts, Shape };

struct DamagedTable {
  std::string Name;
  EDamage Damage;
};

std::string DamageName(EDamage damage) {
  switch (damage) {
    case EDamage::Empty:
      return "Empty";
    case EDamage::Malformed:
      return "Malformed";
    case EDamage::Zeros:
      return "Zeros";
    case EDamage::Negative:
      return "Negative";
    case EDamage::Huge:
      return "Huge";
    case EDamage::BlankTexts:
      return "BlankTexts";
    default:
      return "Shape";
  }
}

// Every number of the document replaced by `number`, and texts that hold numbers by `text`
// (the number's own text when none is given).
void ReplaceNumbers(engine::Json& json, const engine::Json& number,
                    const std::optional<std::string>& text = std::nullopt) {
  if (json.is_number()) {
    if (!text) json = number;
  } else if (json.is_string()) {
    const std::string& value = json.get_ref<const std::string&>();
    if (!value.empty() && value.find_first_not_of("0123456789.-,|;") == std::string::npos)
      json = text.value_or(number.dump());
  } else if (json.is_structured()) {
    for (auto& element : json) ReplaceNumbers(element, number, text);
  }
}

std::string Damaged(const std::string& text, EDamage damage) {
  auto json = engine::ParseJson(text).value_or(engine::Json::array());
  switch (damage) {
    case EDamage::Empty:
      return "[]";
    case EDamage::Malformed:
      return "[{\"broken\":";
    case EDamage::Zeros:
      ReplaceNumbers(json, 0);
      break;
    case EDamage::Negative:
      ReplaceNumbers(json, -3);
      break;
    case EDamage::Huge:
      ReplaceNumbers(json, 2147483647);
      break;
    case EDamage::BlankTexts:
      ReplaceNumbers(json, 0, "");
      break;
    default:
      json = Mutator(static_cast<uint32_t>(text.size())).DamageShape(json);
      break;
  }
  return engine::DumpJson(json);
}

std::vector<DamagedTable> AllDamagedTables() {
  std::vector<DamagedTable> cases;
  for (const auto& entry : std::filesystem::directory_iterator(FixtureTables)) {
    if (entry.path().extension() != ".json") continue;
    for (EDamage damage : {EDamage::Empty, EDamage::Malformed, EDamage::Zeros, EDamage::Negative,
                           EDamage::Huge, EDamage::BlankTexts, EDamage::Shape})
      if (damage != EDamage::BlankTexts || entry.path().stem() != "Config")
        cases.push_back({entry.path().stem().string(), damage});
  }
  return cases;
}

// The game started with one damaged table in place of the shipped one (as a downloaded table
// takes its place in the stored settings), then played a little: it logs and goes on.
class DamagedTableSceneTest : public MainSceneTest,
                              public ::testing::WithParamInterface<DamagedTable> {
 protected:
  void SetUp() override {
    const DamagedTable& table = GetParam();
    engine::Resources::SetContentRoot(FixtureContent);
    auto shipped = engine::Resources::LoadText("Config/" + table.Name);
    ASSERT_TRUE(shipped);
    store->SetString(table.Name, Damaged(*shipped, table.Damage));
    MainSceneTest::SetUp();
  }

  engine::LogCapture log;
};

TEST_P(DamagedTableSceneTest, TheMainSceneStartsAndPlays) {
  StartReturningPlayer(3, 20, {{0, 1}, {1, 1}, {4, 2}});
  ASSERT_NE(DataManager::Instance(), nullptr);
  for (int round = 0; round < 4; ++round) {
    if (Find("GridTopCanvas/BuyBtn")) Tap("GridTopCanvas/BuyBtn");
    if (Find(CellPath(0)) && Find(CellPath(1))) Drag(CellPath(0), CellPath(1));
    Run(2.5);
    if (UIManager::Instance() && !CurrentView().empty()) UIManager::Instance()->CloseUI();
  }
  Run(5);
  EXPECT_EQ(engine.Scenes().Active().Name(), "main");
  auto saved = StoredRecord();
  ASSERT_TRUE(saved);
  EXPECT_FALSE(saved->IsNewPlayer);
  if (GetParam().Damage == EDamage::Malformed) {
    EXPECT_TRUE(log.Contains("获取表格出错，生成的json有误"));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryTable, DamagedTableSceneTest, ::testing::ValuesIn(AllDamagedTables()),
                         [](const auto& info) {
                           return info.param.Name + DamageName(info.param.Damage);
                         });

}  // namespace
}  // namespace zorvik::testing
