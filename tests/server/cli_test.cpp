/*
 * Runs the built server program as a child process and checks what an operator sees: exit codes,
 * printed text, written files and the rows left in the store. Tests that need rows write them
 * through ServerStore in a block of their own, which ends before the program opens the same
 * database. Tests that need a running server start it on port 0, read the chosen port from its
 * listening line and end it with a signal. The steps inside a test share one store, so they build
 * on each other and their order matters.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <regex>
#include <sstream>
#include <thread>

#include "engine/install_layout.h"

#include "engine/json.h"
#include "server/child_process.h"
#include "server/listen_address.h"
#include "server/postgres_cluster.h"
#include "server/postgres_db.h"
#include "server/server_store.h"
#include "server/server_test_support.h"
#include "server/sqlite_db.h"
#include "support/fixture_content.h"

namespace zorvik::server {
namespace {

using namespace std::chrono_literals;
using testing::ChildProcess;
using testing::GameClient;
using testing::ReadFile;
using testing::RunProgram;
using testing::RunResult;
using testing::ServerBinary;
using testing::TempDir;
using testing::WriteFile;

// Waits up to ten seconds for the line and reads the port from the text after the prefix. A server
// that never gets that far gives 0, so callers assert a port above 0 before they connect.
int PortFrom(ChildProcess& server) {
  auto rest = server.WaitForLine("listening on http://127.0.0.1:", 10s);
  return rest ? std::stoi(*rest) : 0;
}

// Counts only text that a newline ends: "a\nb" gives the single line "a". Empty lines are kept, so
// the size checks below also notice a stray blank line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// One store goes through all the steps: version 4 is published, then a second 4, a 5 with a table
// missing and a 6 with --audit 2 must each fail. The store is read at the end to see that version
// 4 is still the newest.
TEST(ServerCommandLine, PublishStoresNewerVersionsOnly) {
  TempDir dir;
  std::string db = testing::NewTestStore(dir.Path());
  // A copy, because a later step deletes a table from the folder and the shared fixtures must stay
  // whole.
  std::filesystem::copy(zorvik::testing::FixtureTables, dir / "content");
  std::string content = (dir / "content").string();
  ASSERT_EQ(RunProgram({ServerBinary(), "init", "--db", db}).ExitCode, 0);

  RunResult published = RunProgram({ServerBinary(), "publish", "--db", db, "--content", content,
                                    "--version", "4", "--audit", "1"});
  EXPECT_EQ(published.ExitCode, 0) << published.Output;
  EXPECT_NE(published.Output.find("as version 4"), std::string::npos) << published.Output;

  // The same number again is the edge case: 4 is not newer than 4, so an equal version is refused
  // like a lower one.
  RunResult older =
      RunProgram({ServerBinary(), "publish", "--db", db, "--content", content, "--version", "4"});
  EXPECT_EQ(older.ExitCode, 1);
  EXPECT_NE(older.Output.find("not newer than the published version 4"), std::string::npos)
      << older.Output;

  // The problems of `zorvik tables check`, line for line.
  std::filesystem::remove(dir / "content" / "Level.json");
  // Version 5 would be new enough, so the missing table is what has to stop it.
  RunResult broken =
      RunProgram({ServerBinary(), "publish", "--db", db, "--content", content, "--version", "5"});
  EXPECT_EQ(broken.ExitCode, 1);
  RunResult checked = RunProgram({ZORVIK_BINARY_DIR "/zorvik", "tables", "check", content});
  EXPECT_EQ(checked.ExitCode, 1);
  // Asserted first on the checking tool, so that the comparison with the server's text below rests
  // on a message known to be printed.
  ASSERT_NE(checked.Output.find("the set has no table LevelTbl"), std::string::npos)
      << checked.Output;
  // The server puts its own name before the problem and ends the line right after it.
  EXPECT_NE(broken.Output.find("zorvik-server: the set has no table LevelTbl\n"), std::string::npos)
      << broken.Output;

  RunResult badAudit = RunProgram({ServerBinary(), "publish", "--db", db, "--content", content,
                                   "--version", "6", "--audit", "2"});
  EXPECT_NE(badAudit.ExitCode, 0);

  // Opened after the last program has ended. Version 4 with audit 1 shows that the refused calls
  // left nothing behind.
  auto opened = OpenServerStore(db);
  ServerStore& store = *opened;
  ASSERT_TRUE(store.NewestVersion());
  EXPECT_EQ(store.NewestVersion()->Version, 4);
  EXPECT_EQ(store.NewestVersion()->Audit, 1);
}

TEST(ServerCommandLine, WithdrawalsAreListedAndSettled) {
  TempDir dir;
  std::string db = testing::NewTestStore(dir.Path());
  {
    // The block drops the test's own handle on the store before the first program opens the
    // database.
    auto opened = CreateServerStore(db);
    ServerStore& store = *opened;
    int64_t player = store.FindOrCreatePlayer("player-1", 0).Id;
    store.BindWeChat(player, "open-1", "user-1", 0);
    // The ledger numbers requests in the order they are made, so these three become ids 1, 2 and
    // 3, which the commands below use. The withdraw ids 201 to 203 are a separate number.
    store.RequestWithdrawal(player, "201", testing::kSampleRow, 0);
    store.RequestWithdrawal(player, "202", testing::kSampleRow, 0);
    store.RequestWithdrawal(player, "203", testing::kSampleRow, 0);
  }
  RunResult pending = RunProgram({ServerBinary(), "withdrawals", "list", "--db", db});
  ASSERT_EQ(pending.ExitCode, 0) << pending.Output;
  // The columns are ledger id, state, player, withdraw id, open id and user id, with a tab between
  // them.
  EXPECT_NE(pending.Output.find("1\tpending\tplayer-1\t201\topen-1\tuser-1\t"), std::string::npos)
      << pending.Output;

  // Settles two ids in one command and leaves 2 pending for the next step.
  EXPECT_EQ(
      RunProgram({ServerBinary(), "withdrawals", "approve", "--db", db, "1", "3", "--by", "ops"})
          .ExitCode,
      0);
  // Mixes an id that is settled with one that is pending. The command reports 1 as a failure and
  // exits with 1, yet still goes on to reject 2.
  RunResult twice =
      RunProgram({ServerBinary(), "withdrawals", "reject", "--db", db, "1", "2", "--by", "ops"});
  EXPECT_EQ(twice.ExitCode, 1);
  EXPECT_NE(twice.Output.find("withdrawal 1 is settled already"), std::string::npos)
      << twice.Output;
  EXPECT_NE(twice.Output.find("withdrawal 2 rejected"), std::string::npos) << twice.Output;
  RunResult missing =
      RunProgram({ServerBinary(), "withdrawals", "approve", "--db", db, "9", "--by", "ops"});
  EXPECT_EQ(missing.ExitCode, 1);
  EXPECT_NE(missing.Output.find("withdrawal 9 does not exist"), std::string::npos);
  // The first value is too large for 64 bits, 0 and -3 lie below the first ledger id, and "2x"
  // starts with a digit, so a lenient parse would take it for request 2.
  for (const char* notAnId : {"99999999999999999999", "0", "-3", "2x"}) {
    RunResult refused =
        RunProgram({ServerBinary(), "withdrawals", "reject", "--db", db, notAnId, "--by", "ops"});
    EXPECT_NE(refused.ExitCode, 0) << notAnId;
    EXPECT_NE(refused.Output.find(std::string("not a ledger id: ") + notAnId), std::string::npos)
        << refused.Output;
  }

  // Without --state the list shows pending requests, and none are left. The pattern includes the
  // start of the player name so that the "pending total" line does not match it.
  RunResult left = RunProgram({ServerBinary(), "withdrawals", "list", "--db", db});
  EXPECT_EQ(left.Output.find("pending\tplayer"), std::string::npos) << left.Output;
  RunResult all = RunProgram({ServerBinary(), "withdrawals", "list", "--db", db, "--state", "all"});
  // Request 1 is still approved: the later attempt to reject it did not change its state.
  EXPECT_NE(all.Output.find("1\tapproved\t"), std::string::npos) << all.Output;
  EXPECT_NE(all.Output.find("2\trejected\t"), std::string::npos) << all.Output;
  EXPECT_NE(all.Output.find("3\tapproved\t"), std::string::npos) << all.Output;
}

// One more than the number of real tab characters. A tab printed as a backslash and a "t" does not
// count, which is how the next test tells escaped text from a forged column.
size_t Columns(const std::string& line) {
  return static_cast<size_t>(std::count(line.begin(), line.end(), '\t')) + 1;
}

// Stores identities with a line break, tabs, a terminal escape sequence and a stray byte, then
// checks that the text listing keeps each request on one line with the right columns, and that the
// JSON listing gives the open id back unchanged.
TEST(ServerCommandLine, TheListingShowsWhatToPayAndNoStoredTextCanForgeALine) {
  TempDir dir;
  // SQLite alone: rows written by an older server, which only an old file can hold.
  std::string db = (dir / "server.db").string();
  // An identity bound before the server refused control characters.
  const std::string forgedOpenId = "open-1\n9\tpending\tplayer-2\t401\topen-2\x1b[2J";
  // Holds a real tab, then a backslash followed by "t", then a byte that is not valid UTF-8. The
  // first two must look different when listed, so the backslash itself has to be escaped too.
  const std::string forgedUserId = "user-1\t\\t\xff";
  {
    auto opened = CreateServerStore(db);
    ServerStore& store = *opened;
    int64_t player = store.FindOrCreatePlayer("player-1", 0).Id;
    store.BindWeChat(player, forgedOpenId, forgedUserId, 0);
    // The second argument picks the counter: one report of kind 1 and two of kind 2 give the ad
    // count 1 and the benefit videos 2 that the listing shows beside each request.
    store.RecordAdReport(player, 1, "{}", "", 0, 0);
    store.RecordAdReport(player, 2, "{}", "", 10000, 0);
    store.RecordAdReport(player, 2, "{}", "", 20000, 0);
    // Amounts are in hundredths of a yuan, so 30 is listed as 0.30 and 125 as 1.25.
    store.RequestWithdrawal(player, "1", {WithdrawalLadder::NewPlayer, 1, 30}, 0);
    store.RequestWithdrawal(player, "301", {WithdrawalLadder::DailyBenefit, 3, 125}, 0);
    store.RequestWithdrawal(player, "201", {WithdrawalLadder::DailyBenefit, 2, 50}, 0);
    // Takes the request for 0.50 out of the pending list, so it must not be part of the pending
    // total either.
    store.SettleWithdrawal(3, WithdrawalState::Approved, {"ops", "", ""}, 0);
  }
  {
    // A request recorded before the ledger kept amounts.
    SqliteDb raw(db);
    // Written straight to the table because the store's own call always takes an amount. The
    // columns left out here are the ones the listing shows as "-".
    raw.Exec(
        "INSERT INTO withdrawals(player_id, withdraw_id, open_id, user_id, requested_ms) "
        "VALUES(1, '7', 'open-1', 'user-1', 0)");
  }
  RunResult listed = RunProgram({ServerBinary(), "withdrawals", "list", "--db", db});
  ASSERT_EQ(listed.ExitCode, 0) << listed.Output;
  // Five lines are the header, requests 1, 2 and 4, and the total. Were the line break in the open
  // id printed as it is, there would be more.
  auto lines = Lines(listed.Output);
  // The header, one line per pending request and the total: nothing more.
  ASSERT_EQ(lines.size(), 5u) << listed.Output;
  for (const auto& line : lines) {
    EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
    // The total line is a sentence and not a row, so it has no columns to compare.
    if (!line.starts_with("pending total")) {
      EXPECT_EQ(Columns(line), Columns(lines[0])) << line;
    }
  }
  // The line break, tabs, escape character and stray byte appear as visible text inside their own
  // columns. After them come the amount, ladder, row, ad count and benefit videos.
  EXPECT_NE(lines[1].find("1\tpending\tplayer-1\t1\topen-1\\n9\\tpending\\tplayer-2\\t401\\topen-2"
                          "\\x1b[2J\tuser-1\\t\\\\t\\xff\t0.30\tnewplayer\t1\t1\t2\t"),
            std::string::npos)
      << lines[1];
  EXPECT_NE(lines[2].find("\t1.25\tdailybenefit\t3\t1\t2\t"), std::string::npos) << lines[2];
  // With no recorded amount, the amount, ladder and row are each shown as "-" and not as zero, so
  // nobody reads the request as one for 0.00.
  EXPECT_NE(lines[3].find("\t7\topen-1\tuser-1\t-\t-\t-\t1\t2\t"), std::string::npos) << lines[3];
  // Three requests are listed but the total speaks of two: 0.30 + 1.25 = 1.55, and the one without
  // an amount is left out of both the sum and the count.
  EXPECT_EQ(lines[4], "pending total: 1.55 yuan in 2 requests");

  RunResult json =
      RunProgram({ServerBinary(), "withdrawals", "list", "--db", db, "--state", "all", "--json"});
  ASSERT_EQ(json.ExitCode, 0) << json.Output;
  auto objects = Lines(json.Output);
  // There is no header in JSON: four requests in ledger order and one object for the total make
  // five lines.
  ASSERT_EQ(objects.size(), 5u) << json.Output;
  auto first = engine::ParseJson(objects[0]);
  ASSERT_TRUE(first) << objects[0];
  // JSON has its own escaping, so the parsed value must equal the stored text, unlike the text
  // listing, which shows an escaped form.
  EXPECT_EQ((*first)["openId"], forgedOpenId);
  EXPECT_EQ((*first)["amountYuan"], 0.3);
  EXPECT_EQ((*first)["adCount"], 1);
  EXPECT_EQ((*first)["benefitVideos"], 2);
  auto settled = engine::ParseJson(objects[2]);
  ASSERT_TRUE(settled);
  EXPECT_EQ((*settled)["state"], "approved");
  auto old = engine::ParseJson(objects[3]);
  ASSERT_TRUE(old);
  // Null keeps an unknown amount apart from an amount of zero.
  EXPECT_TRUE((*old)["amountYuan"].is_null());
  auto total = engine::ParseJson(objects[4]);
  ASSERT_TRUE(total);
  EXPECT_EQ((*total)["pendingTotalYuan"], 1.55);
}

// What the operator settles is shown with who settled it, and the approved requests become
// the payout file, whose lines add up to what the store sums.
TEST(ServerCommandLine, SettledRequestsShowWhoSettledThemAndExportAsThePayoutFile) {
  TempDir dir;
  std::string db = testing::NewTestStore(dir.Path());
  {
    auto opened = CreateServerStore(db);
    ServerStore& store = *opened;
    int64_t player = store.FindOrCreatePlayer("player-1", 0).Id;
    // Stored text a spreadsheet would run as a formula must stay text.
    store.BindWeChat(player, "=HYPERLINK(\"x\")", "user \"one\"", 0);
    // This time is 2023-11-14T22:13:20Z in milliseconds, which the payout file has to show in its
    // requested column.
    store.RequestWithdrawal(player, "1", {WithdrawalLadder::NewPlayer, 1, 30}, 1'700'000'000'000);
    store.RequestWithdrawal(player, "201", {WithdrawalLadder::DailyBenefit, 2, 50}, 0);
    store.RequestWithdrawal(player, "301", {WithdrawalLadder::DailyBenefit, 3, 125}, 0);
    // Belongs to the list of refused claims and not to the requests: it shows up under --state
    // refused, and the three requests above keep ids 1 to 3.
    store.RecordRefusedClaim(player, "2", WithdrawalRow{WithdrawalLadder::NewPlayer, 2, 50},
                             "too few counted videos", 0);
  }
  // Puts the program and the subcommand group in front and the store at the end, so that each call
  // names just what differs. The list is taken by value because it is changed here.
  auto run = [&](std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {ServerBinary(), "withdrawals"});
    arguments.insert(arguments.end(), {"--db", db});
    return RunProgram(arguments);
  };
  EXPECT_NE(run({"approve", "1", "3"}).ExitCode, 0);  // without --by
  // A name with a tab would break the columns of the listing. Both refused calls must leave
  // request 1 pending, or the approval that follows would fail on a request settled already.
  EXPECT_NE(run({"approve", "1", "--by", "ops\tx"}).ExitCode, 0);
  ASSERT_EQ(
      run({"approve", "1", "3", "--by", "li.ming", "--reference", "PAY-7", "--note", "checked"})
          .ExitCode,
      0);
  ASSERT_EQ(run({"reject", "2", "--by", "wang", "--note", "same device as player-9"}).ExitCode, 0);

  RunResult all = run({"list", "--state", "all"});
  ASSERT_EQ(all.ExitCode, 0) << all.Output;
  EXPECT_NE(all.Output.find("\tsettledBy\tpaymentReference\tnote\n"), std::string::npos);
  EXPECT_NE(all.Output.find("\tli.ming\tPAY-7\tchecked\n"), std::string::npos) << all.Output;
  // The rejection gave no payment reference, so that column holds "-" and the note stays in its
  // place.
  EXPECT_NE(all.Output.find("\twang\t-\tsame device as player-9\n"), std::string::npos);
  RunResult refused = run({"list", "--state", "refused"});
  ASSERT_EQ(refused.ExitCode, 0) << refused.Output;
  // A refused claim has its own columns: player, withdraw id, amount, ladder, row, the two counts
  // and the reason.
  EXPECT_NE(
      refused.Output.find("\tplayer-1\t2\t0.50\tnewplayer\t2\t0\t0\ttoo few counted videos\n"),
      std::string::npos)
      << refused.Output;
  EXPECT_NE(refused.Output.find("refused: 1 claims"), std::string::npos);

  std::string payout = (dir / "payout.csv").string();
  RunResult exported = run({"export", "--state", "approved", "--out", payout});
  ASSERT_EQ(exported.ExitCode, 0) << exported.Output;
  // The approved requests are 1 and 3, so the total is 0.30 + 1.25 = 1.55. The rejected 0.50 is
  // not in it.
  EXPECT_NE(exported.Output.find("exported 2 approved requests, total 1.55 yuan"),
            std::string::npos)
      << exported.Output;
  auto lines = Lines(ReadFile(payout));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            "id,player,withdrawId,openId,userId,ladder,row,amountYuan,requested,settled,"
            "settledBy,paymentReference,note");
  // An apostrophe before the equals sign makes a spreadsheet read the cell as text, and quotes
  // inside a field are doubled. The raw strings need the csv delimiter because the text itself
  // contains a bracket followed by a quote, which would end a plain one.
  EXPECT_TRUE(lines[1].starts_with(
      R"csv("1","player-1","1","'=HYPERLINK(""x"")","user ""one""","newplayer","1","0.30",)csv"
      R"csv("2023-11-14T22:13:20Z",")csv"))
      << lines[1];
  // The start and the end of the line are checked separately, since the settled time between them
  // is the moment the command ran and cannot be known beforehand.
  EXPECT_TRUE(lines[1].ends_with(R"csv(","li.ming","PAY-7","checked")csv")) << lines[1];
  EXPECT_NE(lines[2].find(R"csv("dailybenefit","3","1.25")csv"), std::string::npos) << lines[2];
  // A payout file is never overwritten; the same export goes to stdout without --out.
  RunResult again = run({"export", "--state", "approved", "--out", payout});
  EXPECT_EQ(again.ExitCode, 1);
  EXPECT_NE(again.Output.find("exists already"), std::string::npos);
  // The refused second export must also leave the first file as long as it was: a header and two
  // requests.
  EXPECT_EQ(Lines(ReadFile(payout)).size(), 3u);
  RunResult toStdout = run({"export"});
  EXPECT_EQ(toStdout.ExitCode, 0);
  // The line for request 3 is the same on stdout as in the file, and approved requests are
  // exported here without naming the state.
  EXPECT_NE(toStdout.Output.find(lines[2]), std::string::npos) << toStdout.Output;
}

// Starts the server with unusable settings and expects exit code 1, a message that names the
// problem, and no new or changed files.
TEST(ServerCommandLine, RefusesToServeWhatItCannotUse) {
  TempDir dir;
  // Port 0 lets the system choose a free port, which getsockname reads back below. The socket
  // stays open until the loop is over, because the case for a taken address depends on it.
  ListenSocket taken = ListenSocket::Bind({"127.0.0.1", 0});
  ASSERT_TRUE(taken.Bound()) << taken.Failure();
  // From here on the test owns the descriptor and has to close it itself.
  int takenFd = taken.Release();
  sockaddr_in bound{};
  socklen_t length = sizeof bound;
  getsockname(takenFd, reinterpret_cast<sockaddr*>(&bound), &length);
  std::string takenAddress = "127.0.0.1:" + std::to_string(ntohs(bound.sin_port));
  std::string notAStore = (dir / "notes.db").string();
  WriteFile(notAStore, "these are my notes, not a database; they must stay as they are\n");
  std::string mistyped = (dir / "ledger-typo.db").string();
  struct Case {
    std::vector<std::string> Arguments;
    std::string Message;
  };
  for (const Case& c : {
           Case{{"--db", notAStore, "--listen", "127.0.0.1:0"}, "cannot use the store"},
           Case{{"--db", (dir / "a.db").string(), "--listen", "nowhere"}, "--listen needs"},
           Case{{"--db", (dir / "b.db").string(), "--create", "--key", "short-key-0123"},
                "16 or 32"},
           Case{{"--db", (dir / "port.db").string(), "--create", "--listen", takenAddress},
                "cannot listen on " + takenAddress + ": Address already in use"},
           Case{{"--db", (dir / "c.db").string(), "--create", "--content", (dir / "none").string()},
                "no content folder " + (dir / "none").string() + ": " + (dir / "none").string() +
                    " does not exist"},
           Case{{"--listen", "127.0.0.1:0"}, "--db FILE is required"},
       }) {
    std::vector<std::string> arguments{ServerBinary()};
    arguments.insert(arguments.end(), c.Arguments.begin(), c.Arguments.end());
    RunResult result = RunProgram(arguments);
    EXPECT_EQ(result.ExitCode, 1) << c.Message << ": " << result.Output;
    EXPECT_NE(result.Output.find(c.Message), std::string::npos) << result.Output;
    // The key of the third case has 14 characters and is refused for its length. The message must
    // not repeat it, since what the server prints may end up in a log.
    EXPECT_EQ(result.Output.find("short-key-0123"), std::string::npos);
  }
  close(takenFd);
  // A file that is not a database must come through the attempt to open it byte for byte the same.
  EXPECT_EQ(ReadFile(notAStore),
            "these are my notes, not a database; they must stay as they are\n");
  // Refused before the store is opened: nothing is created.
  for (const char* name : {"ledger-typo.db", "a.db", "b.db", "port.db"})
    EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
}

// True when `db` holds no table at all: a file that is not there, or a database left empty.
bool NothingCreated(const std::string& db) {
  // With SQLite the file itself is the store, so even an empty file counts as created.
  if (!testing::TestsUsePostgres()) return !std::filesystem::exists(db);
  // A PostgreSQL database exists before the test starts, so what counts is whether the
  // connection's current schema has any tables.
  PostgresDb check(db);
  return check.Run("SELECT count(*) FROM pg_catalog.pg_tables WHERE schemaname = current_schema()")
             .Int(0, 0) == 0;
}

// A mistyped --db (a file that is not there, a PostgreSQL database without our schema) is never
// turned into a new, empty ledger: only `init`, or a server told --create, makes a store.
TEST(ServerCommandLine, OnlyInitCreatesAStore) {
  TempDir dir;
  std::string db = testing::NewTestStore(dir.Path());
  std::filesystem::copy(zorvik::testing::FixtureTables, dir / "content");
  // These commands cover serving, reading, settling, exporting and publishing. None carries
  // --create, so each has to stop at the missing store.
  for (const auto& command : std::vector<std::vector<std::string>>{
           {"--listen", "127.0.0.1:0"},
           {"withdrawals", "list"},
           {"withdrawals", "list", "--state", "refused"},
           {"withdrawals", "approve", "1", "--by", "ops"},
           {"withdrawals", "reject", "1", "--by", "ops"},
           {"withdrawals", "export", "--state", "approved"},
           {"publish", "--content", (dir / "content").string(), "--version", "1"},
       }) {
    std::vector<std::string> arguments{ServerBinary(), "--db", db};
    arguments.insert(arguments.end(), command.begin(), command.end());
    RunResult result = RunProgram(arguments);
    EXPECT_EQ(result.ExitCode, 1) << command[0] << ": " << result.Output;
    EXPECT_NE(result.Output.find("no zorvik store here"), std::string::npos) << result.Output;
    // Checked after each command and not once at the end, so that a failure names the command that
    // created something.
    EXPECT_TRUE(NothingCreated(db)) << command[0];
  }
  RunResult init = RunProgram({ServerBinary(), "init", "--db", db});
  ASSERT_EQ(init.ExitCode, 0) << init.Output;
  RunResult listed = RunProgram({ServerBinary(), "withdrawals", "list", "--db", db});
  EXPECT_EQ(listed.ExitCode, 0) << listed.Output;
  // A new store is a usable one: the listing works and gives a total of zero, where the same
  // command failed before init.
  EXPECT_NE(listed.Output.find("pending total: 0.00 yuan in 0 requests"), std::string::npos)
      << listed.Output;
  // Running it again changes nothing.
  EXPECT_EQ(RunProgram({ServerBinary(), "init", "--db", db}).ExitCode, 0);
}

TEST(ServerCommandLine, BothProgramsPrintTheProjectVersion) {
  using Program = std::pair<std::string, std::string>;
  for (const auto& [program, name] : {Program{ServerBinary(), "zorvik-server "},
                                      Program{ZORVIK_BINARY_DIR "/zorvik", "zorvik "}}) {
    RunResult result = RunProgram({program, "--version"});
    EXPECT_EQ(result.ExitCode, 0) << result.Output;
    // Compares the whole output, so an extra line or a warning printed with the version would
    // fail.
    EXPECT_EQ(result.Output, std::string(name) + std::string(engine::ProjectVersion()) + "\n");
  }
  EXPECT_TRUE(
      std::regex_match(std::string(engine::ProjectVersion()), std::regex(R"(\d+\.\d+\.\d+)")));
}

// A datagram socket standing in for systemd's notification socket.
class NotifySocket {
 public:
  // Binds the socket in the constructor, so it has to be built before the server starts. Otherwise
  // the server's first message would find nobody at that path.
  explicit NotifySocket(const std::filesystem::path& path) : _path(path.string()) {
    _fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path field has a small fixed size. snprintf cuts a longer path and still ends it with a
    // zero byte.
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", _path.c_str());
    bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    timeval wait{10, 0};
    setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  }
  ~NotifySocket() { close(_fd); }
  const std::string& Path() const { return _path; }
  // The next message, or "" after ten seconds without one.
  std::string Next() {
    char text[512];
    // A datagram socket hands over one whole message per call, so two notifications never run
    // together.
    ssize_t length = recv(_fd, text, sizeof text, 0);
    return length > 0 ? std::string(text, static_cast<size_t>(length)) : std::string();
  }

 private:
  std::string _path;
  int _fd = -1;
};

// Follows a service through its life with settings from the environment: ready message, a request,
// log rotation, another request, stop message. The log files are read after the server has ended,
// when they are complete.
TEST(ServerCommandLine, RunsAsAServiceFromItsEnvironment) {
  TempDir dir;
  NotifySocket systemd(dir / "notify");
  auto log = dir / "server.log";
  auto access = dir / "access.log";
  ChildProcess server(
      {ServerBinary(), "--create"},
      {"ZORVIK_DB=" + testing::NewTestStore(dir.Path()), "ZORVIK_LISTEN=127.0.0.1:0",
       "ZORVIK_LOG_FILE=" + log.string(), "ZORVIK_ACCESS_LOG=" + access.string(),
       "ZORVIK_LOG_FORMAT=json", "NOTIFY_SOCKET=" + systemd.Path()});
  int port = PortFrom(server);
  ASSERT_GT(port, 0) << server.Output(1s);
  // Compares the first eight characters, the ready line with its newline, so further lines may
  // follow in the same message.
  EXPECT_EQ(systemd.Next().substr(0, 8), "READY=1\n");
  GameClient client(port);
  ASSERT_TRUE(client.Connect("player-1").Succeeded());

  // A log rotation: the files are moved away and the server told to open new ones.
  std::filesystem::rename(log, dir / "server.log.1");
  std::filesystem::rename(access, dir / "access.log.1");
  // Renaming does not disturb an open file: until this signal the server goes on writing to the
  // moved files. The loop below waits for the new log to appear, so the next request comes after
  // the reopening.
  server.Signal(SIGHUP);
  // Still serving, and writing to the new files.
  for (int attempt = 0; attempt < 100 && !std::filesystem::exists(log); ++attempt)
    std::this_thread::sleep_for(20ms);
  ASSERT_TRUE(client.SendWithoutBody("syncadcount").Succeeded());
  server.Signal(SIGTERM);
  EXPECT_EQ(server.Wait(10s), 0);
  // This is the second message read, so the reload in between must not have sent one of its own.
  EXPECT_EQ(systemd.Next(), "STOPPING=1");

  // One JSON object per line, each with its time; the default key named as the setting to
  // change; no secret anywhere.
  std::string before = ReadFile(dir / "server.log.1");
  std::string after = ReadFile(log);
  EXPECT_NE(before.find("built-in default key"), std::string::npos) << before;
  EXPECT_NE(before.find("ZORVIK_SERVER_KEY"), std::string::npos) << before;
  EXPECT_NE(after.find("reopened the log files"), std::string::npos) << after;
  EXPECT_NE(after.find("stopped"), std::string::npos) << after;
  for (const std::string& text : {before, after}) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
      // With exceptions turned off a bad line gives a discarded value, which is not an object, so
      // the assertion can print the line.
      auto object = engine::Json::parse(line, nullptr, false);
      ASSERT_TRUE(object.is_object()) << line;
      EXPECT_TRUE(object.contains("time") && object.contains("level") && object.contains("msg"))
          << line;
    }
  }
  std::string accessBefore = ReadFile(dir / "access.log.1");
  std::string accessAfter = ReadFile(access);
  auto connect = engine::Json::parse(accessBefore.substr(0, accessBefore.find('\n')));
  EXPECT_EQ(connect["id"], "connect");
  EXPECT_EQ(connect["status"], 200);
  EXPECT_GE(connect["durationMs"].get<double>(), 0);
  // Expects the request made after the rotation in the new access log, with these two fields side
  // by side in this order.
  EXPECT_NE(accessAfter.find(R"("id":"syncadcount","status":200)"), std::string::npos)
      << accessAfter;
  // The session token and signing key of the client that made the requests must not appear in the
  // logs, before or after the rotation.
  for (const std::string& secret : {client.Token, client.SignKey})
    for (const std::string& text : {before, after, accessBefore, accessAfter})
      EXPECT_EQ(text.find(secret), std::string::npos) << text;
}

// Sets a key of 16 characters, so the warning about the default key has no reason to appear. The
// listening line must still be printed at log level warning, because PortFrom waits for it.
TEST(ServerCommandLine, ADifferentKeyStartsWithoutTheWarning) {
  TempDir dir;
  ChildProcess server({ServerBinary(), "--listen", "127.0.0.1:0", "--create", "--db",
                       testing::NewTestStore(dir.Path()), "--log-level", "warning"},
                      {"ZORVIK_SERVER_KEY=0f1e2d3c4b5a6978"});
  ASSERT_GT(PortFrom(server), 0);
  server.Signal(SIGTERM);
  EXPECT_EQ(server.Wait(10s), 0);
  EXPECT_EQ(server.Output(1s).find("default key"), std::string::npos);
}

TEST(ServerCommandLine, TheKeyComesFromTheEnvironmentAndNoSecretIsLogged) {
  TempDir dir;
  const std::string key = "0f1e2d3c4b5a6978";
  ChildProcess server({ServerBinary(), "--listen", "127.0.0.1:0", "--create", "--db",
                       testing::NewTestStore(dir.Path())},
                      {"ZORVIK_SERVER_KEY=" + key});
  int port = PortFrom(server);
  ASSERT_GT(port, 0);

  // Keeps the test client's own default key, which differs from the server's, so its connect has
  // to fail.
  GameClient wrongKey(port);
  EXPECT_FALSE(wrongKey.Connect("player-1").Succeeded());
  GameClient client(port);
  // Has to be set before Connect, which is the call that failed with the other key.
  client.FixedKey = key;
  ASSERT_TRUE(client.Connect("player-1").Succeeded());
  ASSERT_TRUE(
      client.Send("bindwechat", engine::ToJson(BindWeChatReq{"user-1", "open-1"})).Succeeded());
  // Asks for a request that gets an answer, not for a payout. It is here so that the log covers
  // binding and withdrawing before it is searched for secrets.
  ASSERT_TRUE(client.Send("withdraw", engine::ToJson(WithdrawReq{"1"})).Succeeded());
  // SIGINT must end the server as orderly as SIGTERM does in the other tests, with exit code 0.
  server.Signal(SIGINT);
  EXPECT_EQ(server.Wait(10s), 0);

  std::string log = server.Output(1s);
  EXPECT_NE(log.find("stopped"), std::string::npos) << log;
  for (const std::string& secret : {key, client.Token, client.SignKey})
    EXPECT_EQ(log.find(secret), std::string::npos) << log;
}

}  // namespace
}  // namespace zorvik::server
