/*
 * Checks a key-value store kept in an SQLite file, and the static Prefs interface that forwards to
 * an installed store. Tests write through the store and then verify by reopening the file, by
 * querying it directly with SQLite, or by reading the raw bytes. One test kills a writing process
 * to show that records survive whole. Each test has its own temporary folder, and TearDown
 * uninstalls the store before removing it.
 */
#include "engine/settings_store.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/log.h"

namespace zorvik::engine {
namespace {

namespace fs = std::filesystem;

class SettingsStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zorvik-settings-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _dir = pattern;
    // The data folder is not created here, so opening the store has to create it.
    _file = _dir / "data" / "settings.db";
  }
  void TearDown() override {
    Prefs::Install(nullptr);
    fs::remove_all(_dir);
  }

  // What SQLite itself says about the file, read past the store.
  std::string Query(const std::string& sql) {
    sqlite3* db = nullptr;
    std::string answer;
    // Opened read-only, so that checking can neither create nor change the file. If opening fails,
    // the answer stays empty and the comparison fails.
    if (sqlite3_open_v2(_file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      // The callback appends just the first column of each row, followed by a semicolon. A query
      // for key and typeof(value) therefore yields the keys alone, as in "number;text;".
      sqlite3_exec(
          db, sql.c_str(),
          [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "NULL";
            *static_cast<std::string*>(out) += ";";
            return 0;
          },
          &answer, nullptr);
    }
    // SQLite wants the handle released even after a failed open, and closing a null handle does
    // nothing.
    sqlite3_close(db);
    return answer;
  }

  fs::path _dir;
  fs::path _file;
};

TEST_F(SettingsStoreTest, ValuesPersistAcrossReopen) {
  {
    // The block ends this store's life before the file is opened again, so the later reads depend
    // on what reached the disk.
    auto store = SettingsStore::Open(_file);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->SetString("Player_Zorvik", "加密的记录=="));
    EXPECT_TRUE(store->SetInt("sound", 1));
    EXPECT_TRUE(store->SetInt("big", -9'007'199'254'740'993));
    EXPECT_TRUE(store->SetString("empty", ""));
    EXPECT_TRUE(store->SetString("gone", "x"));
    EXPECT_TRUE(store->DeleteKey("gone"));
  }
  auto store = SettingsStore::Open(_file);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetString("Player_Zorvik"), "加密的记录==");
  EXPECT_EQ(store->GetInt("sound"), 1);
  EXPECT_EQ(store->GetInt("big"), -9'007'199'254'740'993);
  EXPECT_TRUE(store->HasKey("empty"));
  // A stored empty string counts as a value, so the fallback is not used.
  EXPECT_EQ(store->GetString("empty", "fallback"), "");
  EXPECT_FALSE(store->HasKey("gone"));
  // Keys are sorted by byte value, which puts the capital P before the lowercase names.
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"Player_Zorvik", "big", "empty", "sound"}));
}

TEST_F(SettingsStoreTest, FileUsesTheSettingsTableWithTypedValuesInWalMode) {
  auto store = SettingsStore::Open(_file);
  ASSERT_NE(store, nullptr);
  store->SetString("text", "5");
  store->SetInt("number", 5);
  EXPECT_EQ(Query("PRAGMA journal_mode"), "wal;");
  EXPECT_EQ(Query("SELECT key, typeof(value) FROM settings ORDER BY key"), "number;text;");
  // The string "5" must stay text and not be converted to an integer by the column.
  EXPECT_EQ(Query("SELECT typeof(value) FROM settings ORDER BY key"), "integer;text;");
}

TEST_F(SettingsStoreTest, IntegersAndStringsDoNotStandInForEachOther) {
  auto store = SettingsStore::InMemory();
  ASSERT_NE(store, nullptr);
  store->SetInt("n", 42);
  store->SetString("s", "42");
  EXPECT_EQ(store->GetString("n", "none"), "none");
  EXPECT_EQ(store->GetInt("s", -1), -1);
  EXPECT_EQ(store->GetInt("missing", 7), 7);
  EXPECT_EQ(store->GetString("missing", "fb"), "fb");
  // A key holds one value of one type: storing text replaces the integer 42, so GetInt falls back
  // from here on.
  store->SetString("n", "now text");
  EXPECT_EQ(store->GetInt("n", -1), -1);
  EXPECT_EQ(store->GetString("n"), "now text");
}

TEST_F(SettingsStoreTest, KeysAndValuesAreDataNotSql) {
  auto store = SettingsStore::Open(_file);
  ASSERT_NE(store, nullptr);
  const std::string key = "x'); DROP TABLE settings; --";
  // The explicit length of 5 is needed because the literal contains a zero byte; without it the
  // string would end after the a.
  const std::string value = std::string("a\0b'\"", 5);
  EXPECT_TRUE(store->SetString(key, value));
  EXPECT_EQ(store->GetString(key), value);
  EXPECT_TRUE(store->SetInt("表格_Hero", 3));
  // Both keys are counted, so the SQL inside the first one was not executed and the table still
  // exists.
  EXPECT_EQ(store->Keys().size(), 2u);
}

TEST_F(SettingsStoreTest, GarbageFileIsRefusedAndLeftAsItWas) {
  fs::create_directories(_file.parent_path());
  std::string garbage(4096, '\0');
  // A fixed pattern that does not begin with SQLite's file header, and that can be compared byte
  // for byte after the refused open.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 131 + 7);
  std::ofstream(_file, std::ios::binary) << garbage;
  LogCapture log;
  EXPECT_EQ(SettingsStore::Open(_file), nullptr);
  EXPECT_TRUE(log.Contains("settings"));
  std::ifstream in(_file, std::ios::binary);
  std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(after, garbage);
}

TEST_F(SettingsStoreTest, UnusablePathIsRefused) {
  fs::create_directories(_file);  // a folder where the file should be
  LogCapture log;
  EXPECT_EQ(SettingsStore::Open(_file), nullptr);
  EXPECT_FALSE(log.Lines().empty());
}

// A writer killed at random moments: every record read back afterwards is one the writer wrote
// whole, never a mixture.
TEST_F(SettingsStoreTest, KillDuringWritesLeavesOnlyWholeRecords) {
  // The rounds share one file, so later ones also open and continue a database left behind by a
  // kill. The delay grows from 20 to 90 to 160 milliseconds to hit different moments.
  for (int round = 0; round < 3; ++round) {
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(started[0]);
      auto store = SettingsStore::Open(_file);
      // The child leaves with _exit so that it does not run the exit handlers copied from the test
      // program.
      if (!store) _exit(2);
      for (int i = 0;; ++i) {
        char fill = static_cast<char>('a' + i % 26);
        // Four keys take turns and each value repeats a single letter: record0 is filled with a at
        // i = 0 and with e at i = 4. A value mixed from two writes would show two letters.
        store->SetString("record" + std::to_string(i % 4), std::string(200'000, fill));
        if (i == 0 && write(started[1], "w", 1) != 1) _exit(3);  // one record is stored whole
      }
    }
    // With the parent's copy of the write end closed, a child that exits early ends the pipe and
    // wakes poll at once. The WIFSIGNALED check then reports the failure.
    close(started[1]);
    // However busy the machine, the kill comes only after the first whole write.
    pollfd ready{started[0], POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 30'000), 1);
    close(started[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + 70 * round));
    kill(child, SIGKILL);
    int status = 0;
    // Waiting ensures that the killed process is gone, along with its file locks, before the file
    // is opened again.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = SettingsStore::Open(_file);
    ASSERT_NE(store, nullptr);
    for (const std::string& key : store->Keys()) {
      std::string value = store->GetString(key);
      ASSERT_EQ(value.size(), 200'000u) << key;
      EXPECT_EQ(value.find_first_not_of(value[0]), std::string::npos) << key;
    }
    // The child signals only after its first write has returned, so an empty store here would mean
    // that a finished record was lost.
    EXPECT_FALSE(store->Keys().empty());
  }
}

TEST_F(SettingsStoreTest, PrefsUseTheInstalledStore) {
  // No store is installed yet, so this goes to a fallback store. The value is hidden while another
  // store is installed and visible again afterwards.
  Prefs::SetString("shared", "fallback store");
  auto store = SettingsStore::InMemory();
  ASSERT_NE(store, nullptr);
  Prefs::Install(store.get());
  EXPECT_EQ(&Prefs::Store(), store.get());
  EXPECT_FALSE(Prefs::HasKey("shared"));
  EXPECT_TRUE(Prefs::SetString("Version_Zorvik", "3"));
  EXPECT_TRUE(Prefs::SetInt("InAudit_Zorvik", 1));
  EXPECT_EQ(store->GetString("Version_Zorvik"), "3");
  EXPECT_EQ(Prefs::GetInt("InAudit_Zorvik"), 1);
  EXPECT_TRUE(Prefs::DeleteKey("Version_Zorvik"));
  EXPECT_FALSE(store->HasKey("Version_Zorvik"));
  store.reset();  // a destroyed store uninstalls itself
  EXPECT_EQ(Prefs::GetString("shared"), "fallback store");
  // Removes the key from the fallback store, which outlives the installed one.
  Prefs::DeleteKey("shared");
}

}  // namespace
}  // namespace zorvik::engine
