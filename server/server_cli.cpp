#include "server/server_cli.h"

#include <malloc.h>
#include <signal.h>
#include <sys/resource.h>
#include <systemd/sd-daemon.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/crypto.h"
#include "engine/install_layout.h"
#include "engine/json.h"
#include "engine/log.h"
#include "server/game_server.h"
#include "server/ledger_text.h"
#include "server/listen_address.h"
#include "server/server_store.h"
#include "server/table_publisher.h"

namespace zorvik::server {

namespace {

struct CommandLine {
  std::string Listen = "127.0.0.1:8377";
  std::string Db;
  std::string Content;
  std::string GameId;
  std::string Key = ZORVIK_SERVER_KEY;
  std::string PublicUrl;
  int64_t AdIntervalMs = 2000;
  size_t MaxBodyBytes = 64 * 1024;
  int Threads = 4;
  int DbConnections = kDefaultDbConnections;
  std::string LogFormat = "text";
  std::string LogLevel = "info";
  std::string LogFile;
  std::string AccessLog;

  std::string PublishContent;
  int PublishVersion = 0;
  int PublishAudit = 0;

  std::string ListState = "pending";
  bool ListJson = false;
  std::vector<int64_t> EntryIds;
};

int Fail(const std::string& message) {
  std::cerr << "zorvik-server: " << engine::OneLine(message) << "\n";
  return 1;
}

// An admin command runs one statement after another, so one connection serves it.
std::unique_ptr<ServerStore> OpenStore(const std::string& db, int dbConnections = 1) {
  try {
    return OpenServerStore(db, dbConnections);
  } catch (const std::exception& error) {
    Fail("cannot use the store " + WithoutPassword(db) + ": " + error.what());
    return nullptr;
  }
}

// The ledger commands read and settle what a server recorded. A file path with no store behind
// it is a mistyped path, not a store to create: an empty new ledger would read as nothing to pay.
std::unique_ptr<ServerStore> OpenLedger(const std::string& db) {
  // A path that cannot be looked at is left to the store to report.
  std::error_code error;
  if (!IsPostgresAddress(db) && !std::filesystem::exists(db, error) && !error) {
    Fail("cannot use the store " + db +
         ": no store at this path (a server creates its store when it first starts)");
    return nullptr;
  }
  return OpenStore(db);
}

std::string LocalTime(int64_t ms) {
  std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// The log as the command line asks: format, level and file. False (reason on stderr) when
// the file cannot be opened.
bool ConfigureLog(const CommandLine& line) {
  engine::Log::SetFormat(line.LogFormat == "json" ? engine::LogFormat::Json
                                                  : engine::LogFormat::Text);
  engine::Log::SetLevel(engine::ParseLogLevel(line.LogLevel).value_or(engine::LogLevel::Info));
  std::string error;
  if (!line.LogFile.empty() && !engine::Log::SetFile(line.LogFile, error)) {
    Fail(error);
    return false;
  }
  return true;
}

// Tells systemd (a unit of Type=notify) how the server is doing; nothing without it.
void NotifySystemd(const std::string& state) {
  sd_notify(0, state.c_str());
}

int Serve(const CommandLine& line) {
  auto address = ParseListenAddress(line.Listen);
  if (!address) return Fail("--listen needs HOST:PORT, not \"" + line.Listen + "\"");
  if (!ConfigureLog(line)) return 1;
  // Blocked here, before any thread starts, so that every thread leaves these signals to the
  // wait below: SIGINT and SIGTERM stop the server, SIGHUP reopens its log files.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  // The address first: a server that cannot serve leaves no store behind.
  ListenSocket socket = ListenSocket::Bind(*address);
  if (!socket.Bound()) return Fail("cannot listen on " + line.Listen + ": " + socket.Failure());
  engine::LogSink accessLog;
  std::string error;
  if (!line.AccessLog.empty() && !accessLog.OpenFile(line.AccessLog, error)) return Fail(error);
  if (!engine::crypto::AesEcb(line.Key).Valid())
    return Fail("the server key must be 16 or 32 characters long");
  if (line.Key == ZORVIK_SERVER_KEY)
    engine::Log::Warning(
        "serving on the built-in default key, which every copy of the sources knows: set "
        "ZORVIK_SERVER_KEY (or --key) to the key of your game build");

  // Each connection is a file; idle ones cost nothing else, so allow as many as the system does.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
  // Requests allocate and free small blocks on many threads; returning freed memory to the
  // system after each of them makes the kernel flush every core's page tables.
  mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);

  auto store = OpenStore(line.Db, line.DbConnections);
  if (!store) return 1;
  if (!line.Content.empty()) {
    PublishResult published = PublishTableFolderIfChanged(*store, line.Content, WallClockMs());
    for (const auto& problem : published.Errors) Fail(problem);
    if (!published.Errors.empty()) return 1;
    if (published.Published)
      engine::Log::Info("published the tables of " + line.Content + " as version " +
                        std::to_string(published.Version));
  }

  ServerOptions options;
  options.Host = address->Host;
  options.Port = address->Port;
  options.BoundSocket = socket.Release();
  options.Key = line.Key;
  options.PublicUrl = line.PublicUrl;
  options.MaxBodyBytes = line.MaxBodyBytes;
  options.Threads = line.Threads;
  options.Service.GameId = line.GameId;
  options.Service.MinAdIntervalMs = line.AdIntervalMs;
  if (!line.AccessLog.empty()) options.AccessLog = &accessLog;
  std::unique_ptr<GameServer> server;
  try {
    server = std::make_unique<GameServer>(*store, options);
  } catch (const std::exception& failure) {
    ::close(options.BoundSocket);
    return Fail(failure.what());
  }
  if (!server->Start())
    return Fail("cannot listen on " + line.Listen + ": " + server->StartFailure());
  std::string url = "http://" + address->Host + ":" + std::to_string(server->Port()) + "/";
  if (address->Host.find(':') != std::string::npos)
    url = "http://[" + address->Host + "]:" + std::to_string(server->Port()) + "/";
  engine::Log::Info("zorvik-server " + std::string(engine::ProjectVersion()) + " listening on " +
                    url);
  // Launchers read the address from this line, so it always goes to stdout at once.
  std::cout << "listening on " << url << std::endl;
  NotifySystemd("READY=1\nSTATUS=serving on " + url);

  timespec poll{0, 200 * 1000 * 1000};
  while (server->Running()) {
    int signal = sigtimedwait(&signals, nullptr, &poll);
    if (signal == SIGHUP) {
      // After a log rotation moved the files away: write to new ones at the same paths.
      if (!engine::Log::ReopenFile(error) || !accessLog.Reopen(error))
        engine::Log::Error(error);
      else
        engine::Log::Info("reopened the log files");
      continue;
    }
    if (signal > 0) break;
  }
  NotifySystemd("STOPPING=1");
  engine::Log::Info("zorvik-server stopping");
  server->Stop();
  engine::Log::Info("zorvik-server stopped");
  return 0;
}

int Publish(const CommandLine& line) {
  auto store = OpenStore(line.Db);
  if (!store) return 1;
  PublishResult result = PublishTableFolder(*store, line.PublishContent, line.PublishVersion,
                                            line.PublishAudit, WallClockMs());
  for (const auto& error : result.Errors) std::cerr << "zorvik-server: " << error << "\n";
  if (!result.Published) return 1;
  std::cout << "published the tables of " << line.PublishContent << " as version " << result.Version
            << (line.PublishAudit ? " (audit)" : "") << "\n";
  return 0;
}

// Yuan are paid in whole fen; summing fen keeps the total exact.
int64_t Fen(double yuan) {
  return std::llround(yuan * 100);
}

std::string YuanText(int64_t fen) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(fen / 100),
                static_cast<long long>(fen % 100));
  return text;
}

void PrintEntryLine(const WithdrawalEntry& entry) {
  std::vector<std::string> columns = {std::to_string(entry.Id),
                                      std::string(StateName(entry.State)),
                                      entry.PlayerGuid,
                                      entry.WithdrawId,
                                      entry.OpenId,
                                      entry.UserId,
                                      entry.Row ? YuanText(Fen(entry.Row->AmountYuan)) : "-",
                                      entry.Row ? std::string(LadderName(entry.Row->Ladder)) : "-",
                                      entry.Row ? std::to_string(entry.Row->RowId) : "-",
                                      std::to_string(entry.AdCount),
                                      std::to_string(entry.BenefitCount),
                                      LocalTime(entry.RequestedMs),
                                      entry.SettledMs ? LocalTime(*entry.SettledMs) : "-"};
  std::string text;
  for (const auto& column : columns)
    text += (text.empty() ? "" : "\t") + EscapeListingField(column);
  std::cout << text << "\n";
}

void PrintEntryJson(const WithdrawalEntry& entry) {
  engine::Json object = engine::Json::object();
  object["id"] = entry.Id;
  object["state"] = StateName(entry.State);
  object["player"] = entry.PlayerGuid;
  object["withdrawId"] = entry.WithdrawId;
  object["ladder"] = entry.Row ? engine::Json(LadderName(entry.Row->Ladder)) : engine::Json();
  object["row"] = entry.Row ? engine::Json(entry.Row->RowId) : engine::Json();
  object["amountYuan"] = entry.Row
                             ? engine::Json(static_cast<double>(Fen(entry.Row->AmountYuan)) / 100)
                             : engine::Json();
  object["openId"] = entry.OpenId;
  object["userId"] = entry.UserId;
  object["adCount"] = entry.AdCount;
  object["benefitVideos"] = entry.BenefitCount;
  object["requestedMs"] = entry.RequestedMs;
  object["settledMs"] = entry.SettledMs ? engine::Json(*entry.SettledMs) : engine::Json();
  std::cout << engine::DumpJson(object) << "\n";
}

int ListWithdrawals(const CommandLine& line) {
  std::optional<WithdrawalState> state;
  if (line.ListState != "all") state = ParseWithdrawalState(line.ListState);
  auto store = OpenLedger(line.Db);
  if (!store) return 1;
  auto entries = store->ListWithdrawals(state);
  int64_t pendingFen = 0;
  int pending = 0;
  for (const auto& entry : entries)
    if (entry.State == WithdrawalState::Pending && entry.Row) {
      pendingFen += Fen(entry.Row->AmountYuan);
      ++pending;
    }
  if (line.ListJson) {
    for (const auto& entry : entries) PrintEntryJson(entry);
    engine::Json total = engine::Json::object();
    total["pendingTotalYuan"] = static_cast<double>(pendingFen) / 100;
    total["pendingWithAmount"] = pending;
    std::cout << engine::DumpJson(total) << "\n";
    return 0;
  }
  std::cout << "id\tstate\tplayer\twithdrawId\topenId\tuserId\tyuan\tladder\trow\tadCount\t"
               "benefitVideos\trequested\tsettled\n";
  for (const auto& entry : entries) PrintEntryLine(entry);
  std::cout << "pending total: " << YuanText(pendingFen) << " yuan in " << pending << " requests\n";
  return 0;
}

int SettleWithdrawals(const CommandLine& line, WithdrawalState outcome) {
  auto store = OpenLedger(line.Db);
  if (!store) return 1;
  int failures = 0;
  for (int64_t id : line.EntryIds) {
    SettleResult result = store->SettleWithdrawal(id, outcome, WallClockMs());
    if (result == SettleResult::Settled) {
      std::cout << "withdrawal " << id << " " << StateName(outcome) << "\n";
      continue;
    }
    ++failures;
    std::cerr << "zorvik-server: withdrawal " << id
              << (result == SettleResult::NotFound ? " does not exist" : " is settled already")
              << "\n";
  }
  return failures == 0 ? 0 : 1;
}

int Run(int argc, char** argv) {
  CommandLine line;
  CLI::App app{"zorvik-server: the Zorvik game server and its admin commands"};
  app.set_version_flag("--version", "zorvik-server " + std::string(engine::ProjectVersion()));
  app.add_option("--listen", line.Listen, "HOST:PORT to serve on (port 0: a free port)")
      ->capture_default_str()
      ->envname("ZORVIK_LISTEN");
  app.add_option("--db", line.Db,
                 "the server's store: an SQLite file (created on first use) or a PostgreSQL "
                 "connection string")
      ->envname("ZORVIK_DB");
  app.add_option("--content", line.Content,
                 "content folder published as the next table version when it changed")
      ->envname("ZORVIK_CONTENT");
  app.add_option("--game-id", line.GameId, "the game id a connect must name (default: any)")
      ->envname("ZORVIK_GAME_ID");
  app.add_option("--key", line.Key, "the fixed key of connect and the table download")
      ->envname("ZORVIK_SERVER_KEY");
  app.add_option("--public-url", line.PublicUrl,
                 "the address clients use, for the version file (default: from the request)")
      ->envname("ZORVIK_PUBLIC_URL");
  app.add_option("--ad-interval-ms", line.AdIntervalMs,
                 "shortest time between two video reports of a player")
      ->capture_default_str()
      ->envname("ZORVIK_AD_INTERVAL_MS")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--max-body", line.MaxBodyBytes, "largest request body in bytes")
      ->capture_default_str()
      ->envname("ZORVIK_MAX_BODY")
      ->check(CLI::PositiveNumber);
  app.add_option("--threads", line.Threads, "I/O threads, each serving many connections")
      ->capture_default_str()
      ->envname("ZORVIK_THREADS")
      ->check(CLI::Range(2, 1024));
  app.add_option("--db-connections", line.DbConnections,
                 "connections to a PostgreSQL store, each served by a thread of its own")
      ->capture_default_str()
      ->envname("ZORVIK_DB_CONNECTIONS")
      ->check(CLI::Range(1, 256));
  app.add_option("--log-format", line.LogFormat, "text or json (one JSON object per line)")
      ->capture_default_str()
      ->envname("ZORVIK_LOG_FORMAT")
      ->check(CLI::IsMember({"text", "json"}));
  app.add_option("--log-level", line.LogLevel, "debug, info, warning or error")
      ->capture_default_str()
      ->envname("ZORVIK_LOG_LEVEL")
      ->check(CLI::IsMember({"debug", "info", "warning", "error"}));
  app.add_option("--log-file", line.LogFile,
                 "append the log to FILE instead of stderr (reopened on SIGHUP)")
      ->envname("ZORVIK_LOG_FILE");
  app.add_option("--access-log", line.AccessLog,
                 "append one line per answered request to FILE (reopened on SIGHUP)")
      ->envname("ZORVIK_ACCESS_LOG");

  auto* publish = app.add_subcommand("publish", "store a content folder as a new table version");
  publish->fallthrough();
  publish->add_option("--content", line.PublishContent, "the content folder")->required();
  publish->add_option("--version", line.PublishVersion, "the new version number")->required();
  publish->add_option("--audit", line.PublishAudit, "the audit flag of the version file")
      ->capture_default_str()
      ->check(CLI::IsMember({0, 1}));

  auto* withdrawals = app.add_subcommand("withdrawals", "the withdrawal ledger");
  withdrawals->fallthrough();
  withdrawals->require_subcommand(1);
  auto* list = withdrawals->add_subcommand("list", "print the ledger");
  list->fallthrough();
  list->add_option("--state", line.ListState, "pending, approved, rejected or all")
      ->capture_default_str()
      ->check(CLI::IsMember({"pending", "approved", "rejected", "all"}));
  list->add_flag("--json", line.ListJson, "one JSON object per line, then one with the total");
  // Checked as text: a number past the largest id would otherwise be read as that largest id,
  // and the answer would name a request the operator never typed.
  const CLI::Validator ledgerId(
      [](const std::string& text) {
        int64_t id = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
        if (error != std::errc() || end != text.data() + text.size() || id < 1)
          return "not a ledger id: " + text;
        return std::string();
      },
      "ID");
  auto* approve = withdrawals->add_subcommand("approve", "mark requests as paid");
  approve->fallthrough();
  approve->add_option("ids", line.EntryIds, "ledger ids")->required()->check(ledgerId);
  auto* reject = withdrawals->add_subcommand("reject", "refuse requests");
  reject->fallthrough();
  reject->add_option("ids", line.EntryIds, "ledger ids")->required()->check(ledgerId);
  app.require_subcommand(0, 1);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error);
  }
  if (line.Db.empty()) return Fail("--db FILE is required");
  if (*publish) return Publish(line);
  if (*list) return ListWithdrawals(line);
  if (*approve) return SettleWithdrawals(line, WithdrawalState::Approved);
  if (*reject) return SettleWithdrawals(line, WithdrawalState::Rejected);
  return Serve(line);
}

}  // namespace

int RunServerCommandLine(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    return Fail(error.what());
  }
}

}  // namespace zorvik::server
