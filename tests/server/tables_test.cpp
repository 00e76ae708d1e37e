/*
 * Checks how a folder of game tables is validated, published as a numbered version and served over
 * HTTP. The tests usually start from a playable copy of the fixture content in a temporary folder,
 * change one file, then look at the errors, the stored version or the server's answer. Validation
 * yields a table list and an error list, and publishing stores nothing when there are errors. The
 * download test goes the whole way, from publishing through the version file to the decrypted
 * bundle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/json.h"
#include "game/rules/tables/table_check.h"
#include "server/postgres_cluster.h"
#include "server/server_test_support.h"
#include "server/table_folder.h"
#include "server/table_publisher.h"
#include "support/fixture_content.h"

namespace zorvik::server {
namespace {

using testing::DecryptFromWire;
using testing::ReadFile;
using testing::ServerFixture;
using testing::TempDir;
using testing::WriteFile;

// A complete table set the game can play: the tests' own fixture content.
void WritePlayableContent(const TempDir& dir) {
  std::filesystem::copy(zorvik::testing::FixtureTables, dir.Path(),
                        std::filesystem::copy_options::recursive);
  // An empty dot file goes into every copy, and the copy must still validate: it is neither
  // refused as Hero.csv is further down nor counted among the tables.
  WriteFile(dir / ".keep", "");
}

TEST(TableFolder, ReadsTablesAndTextsInNameOrder) {
  TempDir content;
  WritePlayableContent(content);
  std::string config = ReadFile(content / "Config.json");
  // Only the file gets the three bytes of the UTF-8 mark; config keeps the text without them, to
  // compare with the loaded value.
  WriteFile(content / "Config.json", "\xEF\xBB\xBF" + config);
  TableFolder folder = ValidateTableFolder(content.Path());
  // The message is built only when the check fails, so front() is not called on an empty error
  // list.
  ASSERT_TRUE(folder.Ok()) << folder.Errors.front();
  auto& list = folder.Tables.TableList;
  ASSERT_EQ(list.size(), 23u);
  // Names compare byte by byte, so capitals sort before small letters and zhhans comes last. The
  // download test relies on that when it reads the last entry.
  EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [](const auto& a, const auto& b) {
    return a.TableName < b.TableName;
  }));
  auto find = [&](const std::string& name) {
    return std::find_if(list.begin(), list.end(),
                        [&](auto& item) { return item.TableName == name; });
  };
  // The byte-order mark would break the game's wrapping of the text, so it is dropped.
  ASSERT_NE(find("Config"), list.end());
  EXPECT_EQ(find("Config")->TableValue, config);
  ASSERT_NE(find("zhhans"), list.end());
  EXPECT_EQ(find("zhhans")->TableValue, ReadFile(content / "zhhans.txt"));
}

// Publishing refuses what `zorvik tables check` refuses, with the same problems.
TEST(TableFolder, RefusesWhatTheTableCheckRefusesWithItsProblems) {
  struct Case {
    std::string File;
    std::optional<std::string> Text;  // none removes the file
    // A part of the expected message, not the whole of it.
    std::string Problem;
  };
  for (const Case& c : {
           Case{"Level.json", std::nullopt, "the set has no table LevelTbl"},
           Case{"Level.json",
                R"([{"id": 1, "wave": 1, "type": 99, "num": 3, "level": 1, "redPocektPro": 0.0}])",
                "names enemy type 99"},
           Case{"Hero.json", "[{\"Level\":\"one\"}]",
                "Hero.json:1:3: row 1: Level does not read as its column's type"},
           Case{"Dragon.json", "[]", "Dragon.json: the game has no table DragonTbl"},
           Case{"Config.json", "[{\"key\":\"ADCD\",\"value\":\"3\"}]",
                "Config.json: no setting MaxEnergy"},
       }) {
    TempDir content;
    WritePlayableContent(content);
    if (c.Text)
      WriteFile(content / c.File, *c.Text);
    else
      std::filesystem::remove(content / c.File);
    // Both calls read the same changed folder, so the equality below covers every problem and its
    // order. The search for c.Problem then makes sure the shared list names the intended fault and
    // not just some fault.
    auto expected = CheckContentFolder(content.Path());
    TableFolder folder = ValidateTableFolder(content.Path());
    EXPECT_EQ(folder.Errors, expected) << c.File;
    // A failed ASSERT leaves the whole test, so the remaining cases do not run; it guards the
    // front() below.
    ASSERT_FALSE(folder.Ok()) << c.File;
    EXPECT_TRUE(std::any_of(folder.Errors.begin(), folder.Errors.end(),
                            [&](auto& e) { return e.find(c.Problem) != std::string::npos; }))
        << c.File << ": " << folder.Errors.front();
  }
}

TEST(TableFolder, RefusesFilesADownloadCannotCarry) {
  struct Case {
    std::string File;
    std::string Text;
    std::string Error;
  };
  for (const Case& c : {
           // The byte C3 opens a two-byte UTF-8 character, but 28 is a plain "(" and cannot
           // continue it.
           Case{"zhhans.txt", "a=\xC3\x28", "zhhans.txt: not UTF-8 text"},
           Case{"Hero.csv", "Level\n1\n", "Hero.csv: neither a table (.json) nor a text (.txt)"},
       }) {
    TempDir content;
    WritePlayableContent(content);
    // The text is added to what the file already holds, so zhhans.txt stays intact up to the bad
    // bytes. Hero.csv is not in the fixture and starts empty.
    std::string before =
        std::filesystem::exists(content / c.File) ? ReadFile(content / c.File) : std::string();
    WriteFile(content / c.File, before + c.Text);
    TableFolder folder = ValidateTableFolder(content.Path());
    ASSERT_FALSE(folder.Ok()) << c.File;
    // The whole message must match one entry; other errors may stand beside it.
    EXPECT_NE(std::find(folder.Errors.begin(), folder.Errors.end(), c.Error), folder.Errors.end())
        << c.File << ": " << folder.Errors.front();
  }
  TempDir empty;
  // A folder without files and a path that does not exist both come back as errors in the result.
  EXPECT_FALSE(ValidateTableFolder(empty.Path()).Ok());
  EXPECT_FALSE(ValidateTableFolder(empty / "missing").Ok());
}

TEST(TablePublishing, RefusesWithdrawalAmountsThatCannotBePaid) {
  struct Case {
    std::string File;
    std::string Amount;
    bool Refused;
  };
  // Accepted and refused amounts stand on both sides of a limit: for WithDrawVideo.json 20 passes
  // and 20.01 does not, while zero, a negative amount and 0.005 fail at the low end.
  for (const Case& c : {
           Case{"WithDrawVideo.json", "-0.5", true},
           Case{"WithDrawVideo.json", "0", true},
           Case{"WithDrawVideo.json", "0.005", true},
           Case{"WithDrawVideo.json", "20.01", true},
           Case{"WithDrawVideo.json", "20", false},
           Case{"WithDrawNewPlayer.json", "1e9", true},
           Case{"WithDrawNewPlayer.json", "10", false},
           Case{"WithDrawNewPlayer.json", "10.5", true},
           Case{"WithDraw.json", "200", false},
           Case{"WithDraw.json", "5000", true},
       }) {
    TempDir content;
    WritePlayableContent(content);
    auto rows = engine::Json::parse(ReadFile(content / c.File));
    // Only the last row changes, so the other rows cannot cause a refusal. Its id goes into the
    // expected text: an id of 4 gives "row 4: amount".
    rows.back()["amount"] = engine::Json::parse(c.Amount);
    std::string row = "row " + std::to_string(rows.back()["id"].get<int>()) + ": amount";
    WriteFile(content / c.File, rows.dump());
    testing::TempDir dir;
    auto store = CreateServerStore(testing::NewTestStore(dir.Path()));
    PublishResult result = PublishTableFolder(*store, content.Path(), 1, 0, 1000);
    EXPECT_EQ(result.Published, !c.Refused) << c.File << " " << c.Amount;
    // The store is asked as well as the result: a refused set must leave it without any version.
    EXPECT_EQ(store->NewestVersion().has_value(), !c.Refused) << c.File << " " << c.Amount;
    // An accepted amount has no error to look for.
    if (!c.Refused) continue;
    ASSERT_FALSE(result.Errors.empty()) << c.File << " " << c.Amount;
    EXPECT_TRUE(
        std::any_of(result.Errors.begin(), result.Errors.end(),
                    [&](const std::string& error) { return error.find(row) != error.npos; }))
        << result.Errors[0];
  }
}

TEST(TableFolder, TheGameContentPasses) {
  for (const char* set : {"Config", "Config_Audit"}) {
    TableFolder folder =
        ValidateTableFolder(std::filesystem::path(ZORVIK_SOURCE_DIR) / "content" / set);
    EXPECT_TRUE(folder.Ok()) << set << ": " << (folder.Ok() ? "" : folder.Errors.front());
    // A lower bound, so the shipped sets may gain tables without breaking the test.
    EXPECT_GE(folder.Tables.TableList.size(), 22u) << set;
  }
}

TEST(TablePublishing, VersionsOnlyMoveForward) {
  TempDir dir;
  TempDir content;
  WritePlayableContent(content);
  auto opened = CreateServerStore(testing::NewTestStore(dir.Path()));
  ServerStore& store = *opened;

  EXPECT_TRUE(PublishTableFolder(store, content.Path(), 3, 1, 1000).Published);
  // The same version, an older one and zero are all refused once 3 is stored, each with a reason.
  for (int version : {3, 2, 0}) {
    PublishResult again = PublishTableFolder(store, content.Path(), version, 0, 2000);
    EXPECT_FALSE(again.Published) << version;
    EXPECT_FALSE(again.Errors.empty()) << version;
  }
  // Version 4 is newer than 3, so here the audit value 2 is what gets refused.
  EXPECT_FALSE(PublishTableFolder(store, content.Path(), 4, 2, 2000).Published);
  auto newest = store.NewestVersion();
  ASSERT_TRUE(newest);
  EXPECT_EQ(newest->Version, 3);
  EXPECT_EQ(newest->Audit, 1);

  // A set the table check refuses stores nothing, whichever way it is published.
  TempDir broken;
  WritePlayableContent(broken);
  std::filesystem::remove(broken / "Level.json");
  EXPECT_FALSE(PublishTableFolder(store, broken.Path(), 4, 0, 3000).Published);
  // This call takes no version number, yet it must run the same check before it stores anything.
  EXPECT_FALSE(PublishTableFolderIfChanged(store, broken.Path(), 3000).Published);
  EXPECT_EQ(store.NewestVersion()->Version, 3);
}

TEST(TablePublishing, AStartWithContentPublishesOnlyWhatChanged) {
  TempDir dir;
  TempDir content;
  WritePlayableContent(content);
  auto opened = CreateServerStore(testing::NewTestStore(dir.Path()));
  ServerStore& store = *opened;

  PublishResult first = PublishTableFolderIfChanged(store, content.Path(), 1000);
  EXPECT_TRUE(first.Published);
  EXPECT_EQ(first.Version, 1);
  PublishResult same = PublishTableFolderIfChanged(store, content.Path(), 2000);
  // Unchanged content is not a failure: nothing is published, the errors stay empty and Version
  // still names the stored one.
  EXPECT_FALSE(same.Published);
  EXPECT_TRUE(same.Errors.empty());
  EXPECT_EQ(same.Version, 1);
  // One added line in a text file is enough to count as a change, and the next version is 2.
  WriteFile(content / "zhhans.txt", ReadFile(content / "zhhans.txt") + "extra=1\n");
  PublishResult changed = PublishTableFolderIfChanged(store, content.Path(), 3000);
  EXPECT_TRUE(changed.Published);
  EXPECT_EQ(changed.Version, 2);
}

TEST(TableDownload, TheVersionFilePointsAtTheNewestBundle) {
  ServerFixture server;
  httplib::Client http("127.0.0.1", server.Port());
  // This request comes before any publishing, and its 404 is the answer the server remembers
  // below.
  auto nothing = http.Get("/version.json");
  ASSERT_TRUE(nothing);
  EXPECT_EQ(nothing->status, 404);

  TempDir content;
  WritePlayableContent(content);
  ASSERT_TRUE(PublishTableFolder(server.Store(), content.Path(), 5, 0, 1000).Published);
  // The text differs between versions 5 and 7, so the bundle's content shows which of them was
  // served.
  std::string texts = ReadFile(content / "zhhans.txt") + "extra=1\n";
  WriteFile(content / "zhhans.txt", texts);
  ASSERT_TRUE(PublishTableFolder(server.Store(), content.Path(), 7, 1, 2000).Published);
  // The version file is answered from memory and read from the store again after a second.
  auto remembered = http.Get("/version.json");
  ASSERT_TRUE(remembered);
  EXPECT_EQ(remembered->status, 404);
  // The test moves the server's clock itself, so no real second has to pass.
  server.NowMs += 1000;

  auto versionText = http.Get("/version.json");
  ASSERT_TRUE(versionText);
  ASSERT_EQ(versionText->status, 200);
  auto version = engine::FromJson<VersionJson>(versionText->body);
  ASSERT_TRUE(version);
  EXPECT_EQ(version->Version, 7);
  EXPECT_EQ(version->UpdateType, 1);
  EXPECT_EQ(version->Audit, 1);
  std::string base = "http://127.0.0.1:" + std::to_string(server.Port());
  // This must hold before the next step: substr cuts the base off the address, leaving
  // "/tables/7", and would throw if the address were shorter than the base.
  ASSERT_EQ(version->UpdateURL, base + "/tables/7");

  auto bundle = http.Get(version->UpdateURL.substr(base.size()));
  ASSERT_TRUE(bundle);
  ASSERT_EQ(bundle->status, 200);
  auto json = DecryptFromWire(bundle->body, ZORVIK_SERVER_KEY);
  ASSERT_TRUE(json);
  auto tables = engine::FromJson<TableJson>(*json);
  ASSERT_TRUE(tables);
  ASSERT_EQ(tables->TableList.size(), 23u);
  EXPECT_EQ(tables->TableList.back().TableName, "zhhans");
  EXPECT_EQ(tables->TableList.back().TableValue, texts);

  // Version 5 can still be downloaded after 7 is out. Number 6 was skipped when publishing, so it
  // has no bundle.
  auto older = http.Get("/tables/5");
  ASSERT_TRUE(older);
  EXPECT_EQ(older->status, 200);
  auto missing = http.Get("/tables/6");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
}

}  // namespace
}  // namespace zorvik::server
