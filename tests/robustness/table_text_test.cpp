/*
 * Feeds damaged versions of each fixture table to the table manager and checks that a text is
 * either taken as a table or refused without harm. Each fixture file becomes one test parameter,
 * and the three tests differ only in how they damage its text. Check does the judging for them
 * all, first on an empty table map and then on one holding the good table. That map is shared by
 * the whole process, so it is cleared between uses.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "game/rules/tables/table_manager.h"
#include "robustness/mutator.h"
#include "support/fixture_content.h"

namespace zorvik::testing {
namespace {

struct TableText {
  std::string Name;
  std::string Text;
};

// Runs while the tests are being registered, before any test body. The file stem becomes part of
// the test name, so it may hold only letters, digits and underscores.
std::vector<TableText> GameTables() {
  std::vector<TableText> tables;
  for (const auto& entry : std::filesystem::directory_iterator(FixtureTables)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    tables.push_back({entry.path().stem().string(), text.str()});
  }
  return tables;
}

class DamagedTableTextTest : public ::testing::TestWithParam<TableText> {
 protected:
  void TearDown() override { TableManager::allDics().clear(); }

  // A damaged text is either a table (when it still maps onto the rows) or refused with the
  // malformed-table line, leaving what was there before.
  void Check(const TableText& table, const std::string& damaged) {
    std::string className = TableManager::GetTblClassName(table.Name);
    // MakeTable decides what to expect: null means that both loading and refreshing must refuse
    // this text.
    bool maps = TableManager::MakeTable(className, damaged) != nullptr;

    TableManager::allDics().clear();
    engine::LogCapture log;
    TableManager::GetDataFromJson({table.Name, damaged});
    EXPECT_EQ(TableManager::allDics().contains(className), maps);
    if (!maps) {
      EXPECT_TRUE(log.Contains("获取表格出错，生成的json有误"));
    }

    // The good table is loaded first, so that a refused refresh has an entry it could wrongly
    // replace.
    TableManager::GetDataFromJson({table.Name, table.Text});
    auto before = TableManager::allDics()[className];
    ASSERT_NE(before, nullptr);
    TableManager::RefreshTbl(table.Name, damaged);
    if (!maps) {
      EXPECT_EQ(TableManager::allDics()[className], before);
    }
  }
};

TEST_P(DamagedTableTextTest, ByteDamage) {
  const TableText& table = GetParam();
  Mutator mutator(static_cast<uint32_t>(table.Text.size()));
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Check(table, mutator.DamageBytes(table.Text));
    // A failed ASSERT inside Check only leaves Check, so the loop has to stop itself.
    if (HasFatalFailure()) return;
  }
}

TEST_P(DamagedTableTextTest, ShapeDamage) {
  const TableText& table = GetParam();
  // One more than the seed of the byte test, so the two do not share a seed.
  Mutator mutator(static_cast<uint32_t>(table.Text.size()) + 1);
  auto document = engine::ParseJson(table.Text);
  ASSERT_TRUE(document);
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Check(table, engine::DumpJson(mutator.DamageShape(*document)));
    if (HasFatalFailure()) return;
  }
}

TEST_P(DamagedTableTextTest, ExtremeTexts) {
  const std::string texts[] = {"",
                               "null",
                               "{}",
                               "[",
                               "[1,2,3]",
                               "[{\"id\":1e999}]",
                               "\xff\xfe\x00",
                               Mutator::DeepText(100000),
                               "[{\"x\":" + Mutator::DeepText(100000) + "}]"};
  for (const std::string& text : texts) {
    // Twelve characters are enough to tell the texts apart without printing the huge ones.
    SCOPED_TRACE(text.substr(0, 12));
    Check(GetParam(), text);
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(GameTables, DamagedTableTextTest, ::testing::ValuesIn(GameTables()),
                         [](const auto& info) { return info.param.Name; });

}  // namespace
}  // namespace zorvik::testing
