#include <gtest/gtest.h>

#include "engine/json.h"
#include "game/rules/tables/table_check.h"
#include "server/postgres_cluster.h"
#include "server/server_test_support.h"
#include "server/table_folder.h"
#include "server/table_publisher.h"

namespace zorvik::server {
namespace {

using testing::DecryptFromWire;
using testing::ServerFixture;
using testing::TempDir;
using testing::WriteFile;

// A settings table the game can start with: every required key, then one of our own.
std::string SmallConfig() {
  std::string rows;
  for (const auto& key : RequiredConfigKeys()) rows += "{\"key\":\"" + key + "\",\"value\":\"1\"},";
  return "[" + rows + "{\"key\":\"ADCD\",\"value\":\"3\"}]";
}

void WriteSmallContent(const TempDir& dir) {
  WriteFile(dir / "Hero.json", "[{\"Level\":1,\"Name\":\"a\"},{\"Level\":2}]");
  WriteFile(dir / "Config.json", "\xEF\xBB\xBF" + SmallConfig());
  WriteFile(dir / "zhhans.txt", "start=\xE5\xBC\x80\xE5\xA7\x8B\n");
  WriteFile(dir / ".keep", "");
}

TEST(TableFolder, ReadsTablesAndTextsInNameOrder) {
  TempDir content;
  WriteSmallContent(content);
  TableFolder folder = ValidateTableFolder(content.Path());
  ASSERT_TRUE(folder.Ok()) << folder.Errors.front();
  ASSERT_EQ(folder.Tables.TableList.size(), 3u);
  EXPECT_EQ(folder.Tables.TableList[0].TableName, "Config");
  // The byte-order mark would break the game's wrapping of the text, so it is dropped.
  EXPECT_EQ(folder.Tables.TableList[0].TableValue, SmallConfig());
  EXPECT_EQ(folder.Tables.TableList[1].TableName, "Hero");
  EXPECT_EQ(folder.Tables.TableList[2].TableName, "zhhans");
  EXPECT_EQ(folder.Tables.TableList[2].TableValue, "start=\xE5\xBC\x80\xE5\xA7\x8B\n");
}

TEST(TableFolder, RefusesAnythingTheGameCouldNotLoad) {
  struct Case {
    std::string File;
    std::string Text;
    std::string Error;
  };
  for (const Case& c : {
           Case{"Hero.json", "{\"Level\":1}", "Hero.json: not a JSON array"},
           Case{"Hero.json", "[{\"Level\":1},3]", "Hero.json: row 2 is not an object"},
           Case{"Hero.json", "[{\"Level\":1}", "Hero.json: not valid JSON"},
           Case{"Hero.json", "", "Hero.json: not valid JSON"},
           Case{"zhhans.txt", "a=\xC3\x28", "zhhans.txt: not UTF-8 text"},
           Case{"Hero.csv", "Level\n1\n", "Hero.csv: neither a table (.json) nor a text (.txt)"},
       }) {
    TempDir content;
    WriteFile(content / "Enemy.json", "[]");
    WriteFile(content / c.File, c.Text);
    TableFolder folder = ValidateTableFolder(content.Path());
    ASSERT_EQ(folder.Errors.size(), 1u) << c.File << " " << c.Text;
    EXPECT_EQ(folder.Errors[0], c.Error);
  }
  TempDir empty;
  EXPECT_FALSE(ValidateTableFolder(empty.Path()).Ok());
  EXPECT_FALSE(ValidateTableFolder(empty / "missing").Ok());
}

TEST(TableFolder, TheGameTableStoreMustAcceptEveryTable) {
  struct StoreCase {
    std::string File;
    std::string Text;
    std::string Error;
  };
  for (const StoreCase& c : {
           StoreCase{"Hero.json", "[{\"Level\":\"one\"}]",
                     "Hero.json:1:3: row 1: Level does not read as its column's type"},
           StoreCase{"Dragon.json", "[]", "Dragon.json: the game has no table DragonTbl"},
           StoreCase{"Config.json", "[{\"key\":\"ADCD\",\"value\":\"3\"}]",
                     "Config.json: no setting MaxEnergy"},
       }) {
    TempDir content;
    WriteFile(content / c.File, c.Text);
    TableFolder folder = ValidateTableFolder(content.Path());
    ASSERT_FALSE(folder.Ok()) << c.File;
    EXPECT_NE(folder.Errors.front().find(c.Error), std::string::npos) << folder.Errors.front();
  }
}

TEST(TableFolder, TheGameContentPasses) {
  for (const char* set : {"Config", "Config_Audit"}) {
    TableFolder folder =
        ValidateTableFolder(std::filesystem::path(ZORVIK_SOURCE_DIR) / "content" / set);
    EXPECT_TRUE(folder.Ok()) << set << ": " << (folder.Ok() ? "" : folder.Errors.front());
    EXPECT_GE(folder.Tables.TableList.size(), 22u) << set;
  }
}

TEST(TablePublishing, VersionsOnlyMoveForward) {
  TempDir dir;
  TempDir content;
  WriteSmallContent(content);
  auto opened = OpenServerStore(testing::NewTestStore(dir.Path()));
  ServerStore& store = *opened;

  EXPECT_TRUE(PublishTableFolder(store, content.Path(), 3, 1, 1000).Published);
  for (int version : {3, 2, 0}) {
    PublishResult again = PublishTableFolder(store, content.Path(), version, 0, 2000);
    EXPECT_FALSE(again.Published) << version;
    EXPECT_FALSE(again.Errors.empty()) << version;
  }
  EXPECT_FALSE(PublishTableFolder(store, content.Path(), 4, 2, 2000).Published);
  auto newest = store.NewestVersion();
  ASSERT_TRUE(newest);
  EXPECT_EQ(newest->Version, 3);
  EXPECT_EQ(newest->Audit, 1);

  TempDir broken;
  WriteFile(broken / "Hero.json", "nope");
  EXPECT_FALSE(PublishTableFolder(store, broken.Path(), 4, 0, 3000).Published);
  EXPECT_EQ(store.NewestVersion()->Version, 3);
}

TEST(TablePublishing, AStartWithContentPublishesOnlyWhatChanged) {
  TempDir dir;
  TempDir content;
  WriteSmallContent(content);
  auto opened = OpenServerStore(testing::NewTestStore(dir.Path()));
  ServerStore& store = *opened;

  PublishResult first = PublishTableFolderIfChanged(store, content.Path(), 1000);
  EXPECT_TRUE(first.Published);
  EXPECT_EQ(first.Version, 1);
  PublishResult same = PublishTableFolderIfChanged(store, content.Path(), 2000);
  EXPECT_FALSE(same.Published);
  EXPECT_TRUE(same.Errors.empty());
  EXPECT_EQ(same.Version, 1);
  WriteFile(content / "Enemy.json", "[{\"type\":1}]");
  PublishResult changed = PublishTableFolderIfChanged(store, content.Path(), 3000);
  EXPECT_TRUE(changed.Published);
  EXPECT_EQ(changed.Version, 2);
}

TEST(TableDownload, TheVersionFilePointsAtTheNewestBundle) {
  ServerFixture server;
  httplib::Client http("127.0.0.1", server.Port());
  auto nothing = http.Get("/version.json");
  ASSERT_TRUE(nothing);
  EXPECT_EQ(nothing->status, 404);

  TempDir content;
  WriteSmallContent(content);
  ASSERT_TRUE(PublishTableFolder(server.Store(), content.Path(), 5, 0, 1000).Published);
  WriteFile(content / "Enemy.json", "[{\"type\":2}]");
  ASSERT_TRUE(PublishTableFolder(server.Store(), content.Path(), 7, 1, 2000).Published);

  auto versionText = http.Get("/version.json");
  ASSERT_TRUE(versionText);
  ASSERT_EQ(versionText->status, 200);
  auto version = engine::FromJson<VersionJson>(versionText->body);
  ASSERT_TRUE(version);
  EXPECT_EQ(version->Version, 7);
  EXPECT_EQ(version->UpdateType, 1);
  EXPECT_EQ(version->Audit, 1);
  std::string base = "http://127.0.0.1:" + std::to_string(server.Port());
  ASSERT_EQ(version->UpdateURL, base + "/tables/7");

  auto bundle = http.Get(version->UpdateURL.substr(base.size()));
  ASSERT_TRUE(bundle);
  ASSERT_EQ(bundle->status, 200);
  auto json = DecryptFromWire(bundle->body, ZORVIK_SERVER_KEY);
  ASSERT_TRUE(json);
  auto tables = engine::FromJson<TableJson>(*json);
  ASSERT_TRUE(tables);
  ASSERT_EQ(tables->TableList.size(), 4u);
  EXPECT_EQ(tables->TableList[1].TableName, "Enemy");
  EXPECT_EQ(tables->TableList[1].TableValue, "[{\"type\":2}]");

  auto older = http.Get("/tables/5");
  ASSERT_TRUE(older);
  EXPECT_EQ(older->status, 200);
  auto missing = http.Get("/tables/6");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
}

}  // namespace
}  // namespace zorvik::server
