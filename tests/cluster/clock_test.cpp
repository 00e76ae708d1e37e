// Servers whose clocks disagree, on one PostgreSQL database: what they share goes by the
// database's clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/json.h"
#include "server/game_server.h"
#include "server/postgres_cluster.h"
#include "server/postgres_db.h"
#include "server/postgres_store.h"
#include "server/server_test_support.h"

namespace zorvik::server {
namespace {

using testing::GameClient;
using testing::PostgresCluster;

constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;

// A server in this process on its own store connections to `db`, its clock `offsetMs` off.
struct SkewedServer {
  SkewedServer(const std::string& db, int64_t offsetMs)
      : Store(db, 2, StoreCreation::CreateWhenMissing) {
    ServerOptions options;
    options.Service.Clock = [offsetMs] { return WallClockMs() + offsetMs; };
    Server = std::make_unique<GameServer>(Store, options);
    EXPECT_TRUE(Server->Start());
  }
  GameClient Client() const { return GameClient(Server->Port()); }

  PostgresStore Store;
  std::unique_ptr<GameServer> Server;
};

std::string AdReport() {
  return engine::ToJson(AddAdCountReq{1, testing::SampleAdInfo()});
}

TEST(ServersOnOneDatabase, AServerDaysAheadExpiresNoOtherServersSessions) {
  std::string db = PostgresCluster::Shared().NewDatabase();
  SkewedServer right(db, 0);
  std::vector<GameClient> players;
  for (int i = 0; i < 5; ++i) {
    players.push_back(right.Client());
    ASSERT_TRUE(players.back().Connect("player-" + std::to_string(i)).Succeeded());
  }
  SkewedServer ahead(db, 8 * kDayMs);
  EXPECT_NEAR(static_cast<double>(ahead.Server->ClockOffsetMs()), -8.0 * kDayMs, 5000);
  std::string metrics = ahead.Server->Metrics().Text(ahead.Store);
  EXPECT_NE(metrics.find("zorvik_clock_offset_seconds -691"), std::string::npos) << metrics;
  // Its connect sweeps the sessions it takes for expired.
  ASSERT_TRUE(ahead.Client().Connect("player-late").Succeeded());

  EXPECT_EQ(PostgresDb(db).Run("SELECT count(*) FROM sessions").Int(0, 0), 6);
  for (const GameClient& player : players) {
    GameClient there(ahead.Server->Port());
    there.Token = player.Token;
    there.SignKey = player.SignKey;
    EXPECT_TRUE(there.SendWithoutBody("syncadcount").Succeeded())
        << "the server ahead takes a session of a moment ago for a live one";
  }
}

TEST(ServersOnOneDatabase, ReportsAlternatingBetweenServersSecondsApartKeepTheInterval) {
  std::string db = PostgresCluster::Shared().NewDatabase();
  SkewedServer first(db, 0);
  SkewedServer later(db, 3000);
  GameClient onFirst = first.Client();
  ASSERT_TRUE(onFirst.Connect("player-1").Succeeded());
  GameClient onLater = later.Client();
  onLater.Token = onFirst.Token;
  onLater.SignKey = onFirst.SignKey;

  // Well within the two-second interval of each other, by any one clock.
  int counted = 0;
  for (int i = 0; i < 4; ++i)
    counted += (i % 2 == 0 ? onFirst : onLater).Send("addadcount", AdReport()).Succeeded();
  EXPECT_EQ(counted, 1);
}

}  // namespace
}  // namespace zorvik::server
