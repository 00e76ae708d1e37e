/*
 * Turns the command line of the server binary into one run and one exit status: options are parsed
 * into a single CommandLine, and the subcommand named decides which function gets it, with serving
 * as the choice when none is named. Every path opens the store through one helper that prints the
 * reason for a failure and returns null, so callers just return 1. Serving checks what it can
 * before it touches the store, publishes tables if asked, starts the server and then waits for
 * signals in the main thread. The ledger commands differ only in the callback they run on the
 * opened store.
 */
#include "server/server_cli.h"

#include <malloc.h>
#include <signal.h>
#include <sys/resource.h>
#include <systemd/sd-daemon.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/crypto.h"
#include "engine/install_layout.h"
#include "engine/json.h"
#include "engine/log.h"
#include "game/rules/tables/content_folder.h"
#include "server/game_server.h"
#include "server/ledger_commands.h"
#include "server/ledger_text.h"
#include "server/listen_address.h"
#include "server/server_store.h"
#include "server/table_publisher.h"

namespace zorvik::server {

namespace {

// The options of all commands together. The parser writes straight into these fields, so the
// object must outlive the parse, and a field whose option was not given keeps the default set
// here, which the help shows for options with capture_default_str.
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
  // This default and the session and connect limits below are read from the store's and server's
  // own constants, so a change there also changes the command line and its help.
  int DbConnections = kDefaultDbConnections;
  int SessionsPerPlayer = SessionLimits{}.MaxPerPlayer;
  size_t SessionsInMemory = SessionLimits{}.MaxInMemory;
  double ConnectsPerSecond = ConnectRate{}.PerSecond;
  double ConnectBurst = ConnectRate{}.Burst;
  int ResponseTimeoutS = 30;
  bool Create = false;
  std::string LogFormat = "text";
  std::string LogLevel = "info";
  std::string LogFile;
  std::string AccessLog;

  // Kept apart from Content: `publish --content` fills this one, while the server's own --content
  // and ZORVIK_CONTENT fill the other.
  std::string PublishContent;
  int PublishVersion = 0;
  int PublishAudit = 0;

  std::string ListState = "pending";
  bool ListJson = false;
  // Shared by approve and reject, as are the settlement fields; only one of the two can be named
  // in a run, so they never mix.
  std::vector<int64_t> EntryIds;
  Settlement SettledAs;
  std::string ExportState = "approved";
  std::string ExportOut;
};

// Returns 1, the exit status of a failure, so a caller can report and leave in one statement.
// Callers that only want the message printed ignore the result.
int Fail(const std::string& message) {
  std::cerr << "zorvik-server: " << engine::OneLine(message) << "\n";
  return 1;
}

// An admin command runs one statement after another, so one connection serves it. No admin
// command creates a store: a mistyped path or database would read as an empty ledger.
std::unique_ptr<ServerStore> OpenStore(const std::string& db, int dbConnections = 1,
                                       StoreCreation creation = StoreCreation::ExistingOnly) {
  try {
    return OpenServerStore(db, dbConnections, creation);
  } catch (const std::exception& error) {
    std::string reason = error.what();
    // The hint is added only when the error text is exactly kNoStoreHere; any other failure, such
    // as an unreachable database, keeps its own reason alone.
    if (reason == kNoStoreHere) reason += " (`zorvik-server init --db ...` creates a new store)";
    // The --db value may be a connection string with a password in it, so it passes through
    // WithoutPassword before it reaches stderr.
    Fail("cannot use the store " + WithoutPassword(db) + ": " + reason);
    return nullptr;
  }
}

// --content names a content folder or one of its table folders.
std::optional<std::filesystem::path> TableFolderOf(const std::string& given) {
  // An empty result means the reason is already on stderr, so callers return 1 without printing
  // more.
  std::string error;
  auto folder = FindContentFolder(given, error);
  if (!folder) Fail(error);
  return folder ? std::optional(folder->Tables) : std::nullopt;
}

// The log as the command line asks: format, level and file. False (reason on stderr) when
// the file cannot be opened.
bool ConfigureLog(const CommandLine& line) {
  engine::Log::SetFormat(line.LogFormat == "json" ? engine::LogFormat::Json
                                                  : engine::LogFormat::Text);
  // The check of --log-level admits four names; Info is the fallback should ParseLogLevel not know
  // the one given.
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
  // The 0 leaves NOTIFY_SOCKET in the environment, so that STOPPING=1 can still be sent after
  // READY=1; a nonzero value would remove it with the first call. The result is ignored because
  // running without systemd is normal.
  sd_notify(0, state.c_str());
}

// Returns 1 for whatever prevents the start and 0 once a started server has stopped. Locals are
// destroyed in reverse order, so the server goes before the store and the access log it uses; keep
// their declarations in this order.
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
  // sigtimedwait needs the signals blocked, or their default action would end the process. From
  // here on a signal stays pending: a SIGTERM that arrives while the store is being opened takes
  // effect only when the loop below starts.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  // The address first: a server that cannot serve leaves no store behind.
  ListenSocket socket = ListenSocket::Bind(*address);
  if (!socket.Bound()) return Fail("cannot listen on " + line.Listen + ": " + socket.Failure());
  engine::LogSink accessLog;
  std::string error;
  if (!line.AccessLog.empty() && !accessLog.OpenFile(line.AccessLog, error)) return Fail(error);
  // The cipher is built only to test the key, and before the store is opened, so that with
  // --create a key of the wrong length does not leave a new store behind.
  if (!engine::crypto::AesEcb(line.Key).Valid())
    return Fail("the server key must be 16 or 32 characters long");
  if (line.Key == ZORVIK_SERVER_KEY)
    engine::Log::Warning(
        "serving on the built-in default key, which every copy of the sources knows: set "
        "ZORVIK_SERVER_KEY (or --key) to the key of your game build");

  // Each connection is a file; idle ones cost nothing else, so allow as many as the system does.
  rlimit files{};
  // Raises the soft limit to the hard one, which needs no privilege. A failure is not fatal: the
  // server goes on with the limit it had.
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
  // Requests allocate and free small blocks on many threads; returning freed memory to the
  // system after each of them makes the kernel flush every core's page tables.
  mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);

  auto store =
      OpenStore(line.Db, line.DbConnections,
                line.Create ? StoreCreation::CreateWhenMissing : StoreCreation::ExistingOnly);
  if (!store) return 1;
  if (!line.Content.empty()) {
    auto tables = TableFolderOf(line.Content);
    if (!tables) return 1;
    // Any problem with the tables stops the start. A run that published nothing and reported no
    // errors is fine, as happens when the folder has not changed, and the server then starts
    // without the log line below.
    PublishResult published = PublishTableFolderIfChanged(*store, *tables, WallClockMs());
    for (const auto& problem : published.Errors) Fail(problem);
    if (!published.Errors.empty()) return 1;
    if (published.Published)
      engine::Log::Info("published the tables of " + line.Content + " as version " +
                        std::to_string(published.Version));
  }

  ServerOptions options;
  options.Host = address->Host;
  options.Port = address->Port;
  // Release() gives up the descriptor, so the ListenSocket no longer closes it. That is why the
  // catch below closes it by hand when the GameServer constructor throws.
  options.BoundSocket = socket.Release();
  options.Key = line.Key;
  options.PublicUrl = line.PublicUrl;
  options.MaxBodyBytes = line.MaxBodyBytes;
  options.Threads = line.Threads;
  options.Service.GameId = line.GameId;
  options.Service.MinAdIntervalMs = line.AdIntervalMs;
  options.Service.Sessions.MaxPerPlayer = line.SessionsPerPlayer;
  options.Service.Sessions.MaxInMemory = line.SessionsInMemory;
  options.Connects.PerSecond = line.ConnectsPerSecond;
  // The option's check accepts any positive number, so a burst of 0.5 gets here and becomes 1.0,
  // while 20 stays 20.
  options.Connects.Burst = std::max(line.ConnectBurst, 1.0);
  options.ResponseTimeout = std::chrono::seconds(line.ResponseTimeoutS);
  // Points at the local sink, which lives until this function returns. Without --access-log the
  // pointer keeps its default.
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
  // Sent only after Start() succeeded, so units ordered after this one do not start before the
  // server listens.
  NotifySystemd("READY=1\nSTATUS=serving on " + url);

  // 200 million nanoseconds, or 0.2 seconds: the longest wait before the loop looks at Running()
  // again, so a server that ended by itself is noticed about that soon.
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
    // A timeout returns -1 and goes round again. A positive value here is SIGINT or SIGTERM, since
    // SIGHUP was dealt with above.
    if (signal > 0) break;
  }
  NotifySystemd("STOPPING=1");
  engine::Log::Info("zorvik-server stopping");
  // Reached after a stop signal and also when the server stopped running by itself; both ways end
  // with status 0.
  server->Stop();
  engine::Log::Info("zorvik-server stopped");
  return 0;
}

// Always allows creation, unlike the admin commands below. One connection is enough, as opening
// the store is all the work there is.
int Init(const CommandLine& line) {
  auto store = OpenStore(line.Db, 1, StoreCreation::CreateWhenMissing);
  if (!store) return 1;
  std::cout << "store ready: " << WithoutPassword(line.Db) << "\n";
  return 0;
}

// The folder is looked up before the store is opened, so a wrong path fails without touching the
// database.
int Publish(const CommandLine& line) {
  auto tables = TableFolderOf(line.PublishContent);
  if (!tables) return 1;
  auto store = OpenStore(line.Db);
  if (!store) return 1;
  PublishResult result =
      PublishTableFolder(*store, *tables, line.PublishVersion, line.PublishAudit, WallClockMs());
  for (const auto& error : result.Errors) std::cerr << "zorvik-server: " << error << "\n";
  // The exit status follows Published, not whether Errors is empty; the messages have been printed
  // by then either way.
  if (!result.Published) return 1;
  std::cout << "published the tables of " << tables->string() << " as version " << result.Version
            << (line.PublishAudit ? " (audit)" : "") << "\n";
  return 0;
}

// Operator texts are shown in listings and written to the payout file: plain and short.
CLI::Validator PlainText(size_t maxBytes) {
  // CLI11 takes an empty string as acceptance and anything else as the error message. The limit is
  // captured by value because the validator runs during the parse, long after this call returned.
  return CLI::Validator(
      [maxBytes](const std::string& text) {
        // Counts bytes, not characters: with a limit of 128, text in a script of three UTF-8 bytes
        // per character may have 42 characters.
        if (text.size() > maxBytes || HasControlCharacters(text))
          return "must be plain text of at most " + std::to_string(maxBytes) + " bytes";
        return std::string();
      },
      "TEXT");
}

// Opens an existing store, runs `command` on it and returns its result as the exit status. The
// store is closed once the command has returned, so the command must not keep a reference to it.
int Ledger(const CommandLine& line, const std::function<int(ServerStore&)>& command) {
  auto store = OpenStore(line.Db);
  if (!store) return 1;
  return command(*store);
}

// Declares the options, parses, then picks the command. The options and the callbacks refer to
// `line` and the subcommands by reference; both live until this function returns.
int Run(int argc, char** argv) {
  CommandLine line;
  CLI::App app{"zorvik-server: the Zorvik game server and its admin commands"};
  app.set_version_flag("--version", "zorvik-server " + std::string(engine::ProjectVersion()));
  app.add_option("--listen", line.Listen, "HOST:PORT to serve on (port 0: a free port)")
      ->capture_default_str()
      ->envname("ZORVIK_LISTEN");
  app.add_option("--db", line.Db,
                 "the server's store: an SQLite file or a PostgreSQL connection string")
      ->envname("ZORVIK_DB");
  app.add_flag("--create", line.Create,
               "create the store when --db names none (as `init` does) instead of refusing");
  app.add_option("--content", line.Content,
                 "content folder (or its Config folder) published as the next table version when "
                 "it changed")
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
  app.add_option("--sessions-per-player", line.SessionsPerPlayer,
                 "live sessions of one player; a connect retires the oldest beyond them")
      ->capture_default_str()
      ->envname("ZORVIK_SESSIONS_PER_PLAYER")
      ->check(CLI::Range(1, 1000));
  app.add_option("--sessions-in-memory", line.SessionsInMemory,
                 "sessions a server holds in memory; others are read from the store when used")
      ->capture_default_str()
      ->envname("ZORVIK_SESSIONS_IN_MEMORY")
      ->check(CLI::PositiveNumber);
  app.add_option("--connect-rate", line.ConnectsPerSecond,
                 "connects per second one client address may make on average (0: no limit)")
      ->capture_default_str()
      ->envname("ZORVIK_CONNECT_RATE")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--connect-burst", line.ConnectBurst,
                 "connects one client address may make at once")
      ->capture_default_str()
      ->envname("ZORVIK_CONNECT_BURST")
      ->check(CLI::PositiveNumber);
  app.add_option("--response-timeout", line.ResponseTimeoutS,
                 "seconds a client has to read a whole answer")
      ->capture_default_str()
      ->envname("ZORVIK_RESPONSE_TIMEOUT")
      ->check(CLI::Range(1, 3600));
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

  auto* init = app.add_subcommand("init", "create the store --db names, or migrate it");
  // Lets options of the parent follow the subcommand, as in `init --db FILE`. Nested commands need
  // it at each level: in `withdrawals list --db FILE` the option passes from list to withdrawals
  // to the app.
  init->fallthrough();

  auto* publish = app.add_subcommand("publish", "store a content folder as a new table version");
  publish->fallthrough();
  // A subcommand's own options are matched first, so --content after `publish` lands here and not
  // in the server's option of that name. It has no environment variable and must be typed.
  publish
      ->add_option("--content", line.PublishContent,
                   "the table folder, or the content folder whose Config folder it is")
      ->required();
  publish->add_option("--version", line.PublishVersion, "the new version number")->required();
  publish->add_option("--audit", line.PublishAudit, "the audit flag of the version file")
      ->capture_default_str()
      ->check(CLI::IsMember({0, 1}));

  auto* withdrawals = app.add_subcommand("withdrawals", "the withdrawal ledger");
  withdrawals->fallthrough();
  withdrawals->require_subcommand(1);
  auto* list = withdrawals->add_subcommand("list", "print the ledger");
  list->fallthrough();
  list->add_option("--state", line.ListState,
                   "pending, approved, rejected, all, or refused (the claims the server refused)")
      ->capture_default_str()
      ->check(CLI::IsMember({"pending", "approved", "rejected", "all", "refused"}));
  list->add_flag("--json", line.ListJson, "one JSON object per line, then one with the total");
  // Checked as text: a number past the largest id would otherwise be read as that largest id,
  // and the answer would name a request the operator never typed.
  const CLI::Validator ledgerId(
      [](const std::string& text) {
        int64_t id = 0;
        // The whole text must be one number from 1 up. "12x" stops at the x, "0" and "-3" are
        // below 1, and 9223372036854775808 is one past the largest int64_t and gives a range
        // error; all are refused.
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
        if (error != std::errc() || end != text.data() + text.size() || id < 1)
          return "not a ledger id: " + text;
        return std::string();
      },
      "ID");
  auto* approve = withdrawals->add_subcommand("approve", "mark requests as to be paid");
  auto* reject = withdrawals->add_subcommand("reject", "refuse requests");
  // Both commands get the same options bound to the same fields; which of them was named is asked
  // only when the ledger is settled.
  for (auto* settle : {approve, reject}) {
    settle->fallthrough();
    settle->add_option("ids", line.EntryIds, "ledger ids")->required()->check(ledgerId);
    settle->add_option("--by", line.SettledAs.By, "the operator's name")
        ->required()
        ->check(PlainText(128));
    settle->add_option("--note", line.SettledAs.Note, "why, shown in the listing")
        ->check(PlainText(1000));
    settle->add_option("--reference", line.SettledAs.PaymentReference, "the payment's reference")
        ->check(PlainText(128));
  }
  auto* exported = withdrawals->add_subcommand(
      "export", "write the payout file: one CSV line per request, totals checked");
  exported->fallthrough();
  // Unlike list, this takes neither "all" nor "refused", since the export needs exactly one
  // withdrawal state.
  exported->add_option("--state", line.ExportState, "the requests to export")
      ->capture_default_str()
      ->check(CLI::IsMember({"pending", "approved", "rejected"}));
  exported->add_option("--out", line.ExportOut, "the file to write (default: stdout)");
  // Naming no subcommand is allowed and means serving.
  app.require_subcommand(0, 1);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // --help and --version arrive here too: CLI11 throws them as parse errors, and exit() prints
    // their text and returns 0. For a real mistake it prints the message and returns a nonzero
    // status.
    return app.exit(error);
  }
  // Checked after the parse and before the choice of command, as serving and every subcommand need
  // a store.
  if (line.Db.empty()) return Fail("--db FILE is required");
  // A subcommand converts to true when it was named on the command line.
  if (*init) return Init(line);
  if (*publish) return Publish(line);
  if (*list)
    return Ledger(
        line, [&](ServerStore& store) { return ListLedger(store, line.ListState, line.ListJson); });
  if (*approve || *reject)
    return Ledger(line, [&](ServerStore& store) {
      return SettleLedger(store, line.EntryIds,
                          *approve ? WithdrawalState::Approved : WithdrawalState::Rejected,
                          line.SettledAs);
    });
  if (*exported)
    return Ledger(line, [&](ServerStore& store) {
      // Dereferenced without a test, relying on the check of --state above: a name added there
      // must also be one that ParseWithdrawalState knows.
      return ExportLedger(store, *ParseWithdrawalState(line.ExportState), line.ExportOut);
    });
  return Serve(line);
}

}  // namespace

// The outermost catch: an exception that no command handled becomes one message on stderr and
// status 1 instead of ending the process through std::terminate.
int RunServerCommandLine(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    return Fail(error.what());
  }
}

}  // namespace zorvik::server
