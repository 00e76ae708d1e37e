/*
 * Checks how many sessions a player and the server's memory may hold, and how fast one address may
 * connect. The player limit is tested over HTTP against a running server, while the registry and
 * the rate limiter are called directly with times given by the test. The address cases at the end
 * show which text a client is counted under, the same form the limiter receives as its key.
 */
#include <gtest/gtest.h>

#include <boost/asio/ip/address.hpp>
#include <string>
#include <vector>

#include "server/connect_rate_limiter.h"
#include "server/http_connection.h"
#include "server/postgres_cluster.h"
#include "server/server_test_support.h"
#include "server/session_registry.h"

namespace zorvik::server {
namespace {

using testing::GameClient;
using testing::ServerFixture;

// A request that needs a live session, used to probe whether the client's token and key are still
// accepted.
bool Works(GameClient& client) {
  return client.SendWithoutBody("syncadcount").Succeeded();
}

// Returns 0 both for a success and for a reply that couldn't be read, so a test should compare
// with a specific code.
int ErrorCode(const testing::Answer& answer) {
  auto error = answer.Error();
  return error ? error->errorCode : 0;
}

TEST(ServerSessions, AConnectRetiresThePlayersOldestSessionsBeyondTheLimit) {
  ServiceSettings settings;
  settings.Sessions.MaxPerPlayer = 2;
  ServerFixture server(settings);
  GameClient other = server.Client();
  // This session is opened before the clock moves, so it is the oldest of all; a limit applied
  // across players would retire it first.
  ASSERT_TRUE(other.Connect("player-2").Succeeded());
  std::vector<GameClient> devices;
  for (int i = 0; i < 4; ++i) {
    // Each connect gets its own millisecond, which makes the order of age unambiguous.
    server.NowMs += 1;
    devices.push_back(server.Client());
    ASSERT_TRUE(devices.back().Connect("player-1").Succeeded());
  }
  // With a limit of 2, the third connect retires device 0 and the fourth retires device 1.
  for (int i : {0, 1}) {
    GameClient& retired = devices[static_cast<size_t>(i)];
    // The server no longer knows the session's key, so the refusal is read with the fixed key.
    auto refused = retired.Post("syncadcount", "", retired.FixedKey);
    EXPECT_EQ(refused.HttpStatus, 401) << "session " << i;
    EXPECT_EQ(ErrorCode(refused), kErrorUnknownSession) << "session " << i;
    // The session must be gone from the store too, or a later lookup could bring it back.
    EXPECT_FALSE(server.Store().FindSession(devices[static_cast<size_t>(i)].Token));
  }
  EXPECT_TRUE(Works(devices[2]));
  EXPECT_TRUE(Works(devices[3]));
  EXPECT_TRUE(Works(other)) << "another player's sessions are left alone";
}

TEST(ServerSessions, MemoryHoldsAtMostItsCapAndTheStoreServesTheRest) {
  testing::TempDir dir;
  auto store = CreateServerStore(testing::NewTestStore(dir.Path()));
  SessionRegistry sessions(*store, SessionLimits{.MaxInMemory = 3});
  std::vector<SessionRecord> opened;
  for (int i = 0; i < 10; ++i) {
    int64_t player = store->FindOrCreatePlayer("player-" + std::to_string(i), 1000).Id;
    opened.push_back(sessions.Open(player, 1000));
    EXPECT_LE(sessions.InMemory(), 3u);
  }
  // Ten sessions were opened with room for three, so at least seven of these lookups need the
  // store. The cap is checked again because a session read back may take a place in memory.
  for (const SessionRecord& session : opened) {
    auto found = sessions.Find(session.Token, 2000);
    ASSERT_TRUE(found) << "a session the memory let go is read back from the store";
    EXPECT_EQ(found->Record.SignKey, session.SignKey);
    EXPECT_LE(sessions.InMemory(), 3u);
  }
}

TEST(ConnectRateLimiter, EachAddressHasABucketRefilledAtTheRate) {
  // Two per second is one connect back every 500 ms, up to 3 saved. The second argument of Allow
  // is the time in milliseconds.
  ConnectRateLimiter limiter({.PerSecond = 2, .Burst = 3});
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Allow("203.0.113.7", 0)) << i;
  EXPECT_FALSE(limiter.Allow("203.0.113.7", 0)) << "the burst is spent";
  // This leaves 2 of 3 in the second bucket, which is full again at 500 ms.
  EXPECT_TRUE(limiter.Allow("203.0.113.8", 0)) << "another address has its own bucket";
  // After 499 ms only 0.998 of a connect is back, and a whole one is needed.
  EXPECT_FALSE(limiter.Allow("203.0.113.7", 499));
  EXPECT_TRUE(limiter.Allow("203.0.113.7", 500)) << "one connect back after half a second";
  EXPECT_FALSE(limiter.Allow("203.0.113.7", 500));
  // Refusals do not hold the refill back.
  EXPECT_TRUE(limiter.Allow("203.0.113.7", 1000));
  // A bucket full again is forgotten (the second address's by now): the table holds only the
  // addresses connecting now.
  EXPECT_EQ(limiter.TrackedAddresses(), 1u);
  // The first bucket was empty at 1000 ms and full by 2500 ms, so only the new address remains.
  // Forgetting a full bucket loses nothing, since a new one starts full too.
  EXPECT_TRUE(limiter.Allow("203.0.113.9", 60'000));
  EXPECT_EQ(limiter.TrackedAddresses(), 1u);
}

TEST(ConnectRateLimiter, LoopbackAndANoLimitRateAreNotLimited) {
  ConnectRateLimiter loopback({.PerSecond = 1, .Burst = 1});
  // A rate of 0 switches the limit off, so the burst of 1 doesn't stop the repeated calls.
  ConnectRateLimiter off({.PerSecond = 0, .Burst = 1});
  ConnectRateLimiter strict({.PerSecond = 1, .Burst = 1, .LimitLoopback = true});
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(loopback.Allow("127.0.0.1", 0));
    // This is the form ClientAddress gives the IPv6 loopback ::1, so the exemption has to
    // recognise it as well.
    EXPECT_TRUE(loopback.Allow("::/64", 0));
    EXPECT_TRUE(off.Allow("203.0.113.7", 0));
  }
  EXPECT_TRUE(strict.Allow("127.0.0.1", 0));
  EXPECT_FALSE(strict.Allow("127.0.0.1", 0));
}

TEST(ConnectRateLimiter, AnIpv6ClientCountsAsItsWholeNetwork) {
  struct Case {
    const char* Address;
    const char* CountedAs;
  };
  // IPv6 addresses are cut to their first 64 bits, so two hosts in one network share a bucket. An
  // IPv4 address mapped into IPv6 counts as the plain IPv4 one, giving a client the same bucket
  // either way.
  for (const Case& c : {Case{"203.0.113.7", "203.0.113.7"},
                        Case{"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "2001:db8:1:2::/64"},
                        Case{"2001:db8:1:2::1", "2001:db8:1:2::/64"},
                        Case{"::ffff:203.0.113.7", "203.0.113.7"}, Case{"::1", "::/64"}})
    EXPECT_EQ(ClientAddress(boost::asio::ip::make_address(c.Address)), c.CountedAs) << c.Address;
}

}  // namespace
}  // namespace zorvik::server
