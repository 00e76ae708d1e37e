/*
 * Starts the built zorvik and zorvik-server programs as child processes and judges them by exit
 * code, printed text and what they leave on disk. Each test works in TempDir folders, so no run
 * sees the player's own data. The save tests also open settings.db directly and decrypt the record
 * with the save key, to compare what is stored with what was printed. Since the program and the
 * test use the same file, the test lets go of its store before it starts the next process.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <utility>

#include "engine/crypto.h"
#include "engine/json.h"
#include "engine/process/child_process.h"
#include "engine/settings_store.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

using zorvik::testing::RunProcess;

namespace {

const std::string kZorvik = ZORVIK_BINARY_DIR "/zorvik";

// Strips the line ends the program prints after its JSON. Only the end of the text is touched, and
// an empty text stays empty.
std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

TEST(SaveDump, StoredRecordDecryptsToThePrintedJson) {
  zorvik::testing::TempDir data;
  auto first = RunProcess({kZorvik, "save", "dump", "--data-dir", data.Path().string()});
  ASSERT_EQ(first.exitCode, 0);
  auto printed = zorvik::engine::ParseJson(Trimmed(first.out));
  ASSERT_TRUE(printed);
  EXPECT_EQ((*printed)["IsNewPlayer"], true);

  // The first process has exited by now, so what is read here is what it really left in the file
  // and not something still held in memory.
  auto store = zorvik::engine::SettingsStore::Open(data.Path() / "settings.db");
  ASSERT_NE(store, nullptr);
  auto cipher = zorvik::engine::crypto::Base64Decode(store->GetString("Player_Zorvik"));
  ASSERT_TRUE(cipher);
  zorvik::engine::crypto::AesEcb aes(ZORVIK_SAVE_KEY);
  auto plain = aes.Decrypt(*cipher);
  ASSERT_TRUE(plain);
  auto stored = zorvik::engine::ParseJson(*plain);
  ASSERT_TRUE(stored);
  // Everything but the save stamp, which is taken after printing is decided.
  (*printed).erase("EndTime");
  (*stored).erase("EndTime");
  EXPECT_EQ(*stored, *printed);
  EXPECT_TRUE(store->HasKey("Public_Zorvik"));
  // Releases the test's hold on the settings file before the next process opens the same one.
  store.reset();

  auto second =
      RunProcess({kZorvik, "save", "dump", "--as-launched", "--data-dir", data.Path().string()});
  ASSERT_EQ(second.exitCode, 0);
  auto reloaded = zorvik::engine::ParseJson(Trimmed(second.out));
  ASSERT_TRUE(reloaded);
  EXPECT_EQ((*reloaded)["IsNewPlayer"], false);
  // The same GUID shows that the second run loaded the stored player. A newly made one would also
  // have to say IsNewPlayer true.
  EXPECT_EQ((*reloaded)["GUID"], (*stored)["GUID"]);

  auto publicDump =
      RunProcess({kZorvik, "save", "dump", "--public", "--data-dir", data.Path().string()});
  ASSERT_EQ(publicDump.exitCode, 0);
  EXPECT_NE(publicDump.out.find("\"BonusRandomSeed\""), std::string::npos);
}

// The stored text of both records, exactly as in the settings file.
std::pair<std::string, std::string> StoredTexts(const std::filesystem::path& folder) {
  auto store = zorvik::engine::SettingsStore::Open(folder / "settings.db");
  // A store that does not open gives two empty texts. Callers must rule that out first, or two
  // failed reads would compare as equal.
  if (!store) return {};
  return {store->GetString("Player_Zorvik"), store->GetString("Public_Zorvik")};
}

TEST(SaveDump, AStoredRecordIsPrintedAsStoredAndNeverWritten) {
  zorvik::testing::TempDir data;
  // `zorvik save dump` on the test's folder, with `options`.
  auto dump = [&](std::vector<std::string> options) {
    // The options arrive by value, so the common front part can be put before them without
    // changing the caller's list.
    options.insert(options.begin(), {kZorvik, "save", "dump", "--data-dir", data.Path().string()});
    return RunProcess(options);
  };
  ASSERT_NE(dump({"--clock", "2026-12-23 10:00:00"}).exitCode, 0) << "--clock needs --as-launched";
  // The refused command must stop before it creates the settings file, otherwise the next dump
  // would not start from a fresh folder.
  ASSERT_FALSE(std::filesystem::exists(data.Path() / "settings.db"));
  ASSERT_EQ(dump({}).exitCode, 0);  // creates the records
  auto before = StoredTexts(data.Path());
  // Guards the comparisons below, which would pass on empty texts as well.
  ASSERT_FALSE(before.first.empty());

  struct Case {
    std::vector<std::string> options;
    bool newPlayer;  // what the printed record says
  };
  // The order matters little because no case may change the file: the last one prints IsNewPlayer
  // false from the launch rules while the stored record still belongs to a new player.
  for (const Case& c : {Case{{}, true}, Case{{"--public"}, true},
                        Case{{"--as-launched", "--clock", "2030-01-01 08:00:00"}, false}}) {
    SCOPED_TRACE(c.options.empty() ? "" : c.options[0]);
    auto printedDump = dump(c.options);
    ASSERT_EQ(printedDump.exitCode, 0);
    auto printed = zorvik::engine::ParseJson(Trimmed(printedDump.out));
    ASSERT_TRUE(printed);
    // The public record is not asked about IsNewPlayer, so the flag in its case is only a filler.
    if (c.options != std::vector<std::string>{"--public"}) {
      EXPECT_EQ((*printed)["IsNewPlayer"], c.newPlayer);
    }
    // Compares the encoded texts of both records, so even saving the same values with a new time
    // stamp would show.
    EXPECT_EQ(StoredTexts(data.Path()), before);
  }
  // The launch rules ran on the clock asked for: a new day, counted from that morning.
  auto launched = dump({"--as-launched", "--clock", "2030-01-01 08:00:00"});
  EXPECT_NE(launched.out.find("2030-01-01"), std::string::npos);

  // An unreadable record is reported and left as it is.
  {
    // The inner block closes the store before the next dump starts.
    auto store = zorvik::engine::SettingsStore::Open(data.Path() / "settings.db");
    ASSERT_TRUE(store && store->SetString("Player_Zorvik", "not a record"));
  }
  auto broken = dump({});
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_EQ(StoredTexts(data.Path()).first, "not a record");
}

TEST(TablesCheck, ExitCodeTellsSoundFromBrokenFolders) {
  // Without a folder the command checks its default content, which must be sound as well.
  EXPECT_EQ(RunProcess({kZorvik, "tables", "check"}).exitCode, 0);
  EXPECT_EQ(
      RunProcess({kZorvik, "tables", "check", ZORVIK_SOURCE_DIR "/content/Config_Audit"}).exitCode,
      0);
  zorvik::testing::TempDir broken;
  // Two characters and then the end of the file, hence the problem at column 3. Config.json is
  // absent too, so one run has to report both problems.
  broken.Write("Config/Hero.json", "[{");
  std::string config = (broken.Path() / "Config").string();
  auto result = RunProcess({kZorvik, "tables", "check", config});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.out.find(config + "/Hero.json:1:3: not valid JSON"), std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("no settings table in " + config), std::string::npos) << result.out;
}

// Both streams, for the messages of a command that refuses.
zorvik::testing::ProcessResult RunWithMessages(const std::vector<std::string>& arguments) {
  using Stream = zorvik::engine::ChildProcess::EStream;
  // The error stream is piped because refusals are looked for in the returned text, and the null
  // input keeps a command from waiting on the terminal of the test.
  auto result = zorvik::engine::RunProgram(
      {.Arguments = arguments, .Input = Stream::Null, .Error = Stream::Pipe});
  return {result.ExitCode, result.Output};
}

// --content names the content folder or its Config folder, in every command; a folder that is
// neither is refused with what was looked for and where.
TEST(ContentOption, EveryCommandTakesTheContentFolderOrItsConfigFolder) {
  const std::string content = ZORVIK_SOURCE_DIR "/tests/fixtures/content";
  const std::string server = ZORVIK_BINARY_DIR "/zorvik-server";
  zorvik::testing::TempDir scratch;
  scratch.Write("notes/readme.md", "no tables here");
  int version = 0;
  // The first three spellings name the same fixture folder, one of them with a trailing slash. The
  // last two must be refused: one does not exist, the other exists but holds no tables.
  for (const std::string& given :
       {content, content + "/Config", content + "/Config/", std::string("/nonexistent/zorvik"),
        (scratch.Path() / "notes").string()}) {
    bool real = given.starts_with(content);
    // A fresh data folder and server database for each spelling, so a success cannot rest on what
    // an earlier spelling left behind.
    zorvik::testing::TempDir data;
    std::string db = (data.Path() / "server.db").string();
    ASSERT_EQ(RunWithMessages({server, "init", "--db", db}).exitCode, 0);
    // Both ways to name the folder to `tables check` are tried, as a plain argument and as an
    // option. `save dump` runs before `play` on the same data folder, so play starts with the
    // records that dump created.
    for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
             {kZorvik, "tables", "check", given},
             {kZorvik, "tables", "check", "--content", given},
             {kZorvik, "save", "dump", "--data-dir", data.Path().string(), "--content", given},
             {kZorvik, "drive", "--no-server", "--content", given},
             {kZorvik, "play", "--headless", "--data-dir", data.Path().string(), "--content",
              given},
             {server, "publish", "--db", db, "--content", given, "--version",
              std::to_string(++version)},
         }) {
      auto result = RunWithMessages(command);
      std::string shown = command[1] + " " + command[2] + " " + given;
      if (real) {
        EXPECT_EQ(result.exitCode, 0) << shown << "\n" << result.out;
        continue;
      }
      EXPECT_NE(result.exitCode, 0) << shown;
      // The two refusals differ: a missing folder is named as missing, while an existing one lists
      // both places searched, its Config folder and the folder itself.
      std::string looked = given.starts_with("/nonexistent")
                               ? "no content folder " + given + ": " + given + " does not exist"
                               : "no content in " + given + ": looked for the tables (*.json) in " +
                                     given + "/Config and in " + given;
      EXPECT_NE(result.out.find(looked), std::string::npos) << shown << "\n" << result.out;
    }
  }
}

TEST(Play, HeadlessRunLoadsAndEntersTheMainScene) {
  zorvik::testing::TempDir data;
  auto result = RunProcess({kZorvik, "play", "--headless", "--data-dir", data.Path().string()});
  EXPECT_EQ(result.exitCode, 0);
  // The count is written out, so a change in how many tables the game loads has to be followed
  // here.
  EXPECT_NE(result.out.find("tables loaded: 22"), std::string::npos);
  EXPECT_NE(result.out.find("entered scene 'main'"), std::string::npos);
}

// A seed repeats the draws: the new player's name and id on a fresh folder are the same twice.
TEST(Play, SeedRepeatsTheDrawsOfARun) {
  auto newPlayer = [](const std::string& seed) {
    // The folder must be new on each call. With a kept one the second run could load the stored
    // player, and equal names would prove nothing about the seed.
    zorvik::testing::TempDir data;
    auto result = RunProcess(
        {kZorvik, "play", "--headless", "--seed", seed, "--data-dir", data.Path().string()});
    EXPECT_EQ(result.exitCode, 0) << result.out;
    size_t at = result.out.find("player ");
    // Takes the text from "player " up to the next colon. Without a colon the length becomes huge
    // and substr stops at the end of the output.
    return at == std::string::npos ? std::string()
                                   : result.out.substr(at, result.out.find(':', at) - at);
  };
  std::string first = newPlayer("7");
  // Two runs that print no player line would both give an empty text and pass as equal, so that is
  // ruled out first.
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(newPlayer("7"), first);
  EXPECT_NE(newPlayer("8"), first);
  // Below zero, one more than the largest unsigned 32-bit number, and not a number at all.
  for (const char* bad : {"-1", "4294967296", "seven"}) {
    zorvik::testing::TempDir data;
    EXPECT_NE(RunProcess({kZorvik, "play", "--headless", "--seed", bad, "--data-dir",
                          data.Path().string()})
                  .exitCode,
              0)
        << bad;
  }
}

}  // namespace
