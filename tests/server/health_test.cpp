/*
 * Talks to a running server over plain HTTP and checks its health paths and its Prometheus scrape.
 * The metrics test sends a known set of requests through a game client, parses the scrape into a
 * map keyed by each sample's name and labels as written, and compares that with the expected
 * numbers. The last test needs no server: it feeds a latency histogram by hand and reads the text
 * it writes through the same parser.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <map>
#include <regex>
#include <sstream>

#include "engine/json.h"
#include "server/server_test_support.h"

namespace zorvik::server {
namespace {

using testing::GameClient;
using testing::ServerFixture;

// The samples of a Prometheus text scrape, by their name and labels as written.
std::map<std::string, double> Samples(const std::string& text) {
  std::map<std::string, double> samples;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    size_t space = line.rfind(' ');
    // The last space splits a line, since a quoted label value may hold spaces of its own:
    // `h_count 5` gives the key `h_count` and 5. The value must end the line, with no timestamp
    // after it. A value that is no number makes std::stod throw, which fails the test.
    samples[line.substr(0, space)] = std::stod(line.substr(space + 1));
  }
  return samples;
}

TEST(ServerHealth, HealthAndReadinessAnswerWhileTheStoreDoes) {
  ServerFixture server;
  httplib::Client http("127.0.0.1", server.Port());
  for (const char* path : {"/healthz", "/readyz"}) {
    auto answer = http.Get(path);
    // The result is empty when no HTTP answer came at all, so the status may be read only after
    // this check.
    ASSERT_TRUE(answer) << path;
    EXPECT_EQ(answer->status, 200) << path;
  }
}

TEST(ServerHealth, MetricsCountRequestsVideosWithdrawalsCommitsAndConnections) {
  ServerFixture server;
  testing::PublishWithdrawalTables(server.Store());
  GameClient client = server.Client();
  ASSERT_TRUE(client.Connect("player-1").Succeeded());
  // Serialized once, so both sends of this text carry one impression id.
  std::string report = engine::ToJson(AddAdCountReq{1, testing::SampleAdInfo()});
  EXPECT_TRUE(client.Send("addadcount", report).Succeeded());
  // The fixture's clock stands still, so another impression is too soon; the same one again
  // is a replay, answered as counted.
  EXPECT_FALSE(client.Send("addadcount", engine::ToJson(AddAdCountReq{1, testing::SampleAdInfo()}))
                   .Succeeded());
  EXPECT_TRUE(client.Send("addadcount", report).Succeeded());
  // These two daily-benefit videos go straight into the store, so the claims below can be paid
  // while the video report samples still count only what came in as requests.
  testing::CountVideos(server.Store(), "player-1", 0, 2);
  ASSERT_TRUE(
      client.Send("bindwechat", engine::ToJson(BindWeChatReq{"user-1", "open-1"})).Succeeded());
  for (const char* id : {"201", "202", "301"})
    ASSERT_TRUE(client.Send("withdraw", engine::ToJson(WithdrawReq{id})).Succeeded());
  auto ledger = server.Store().ListWithdrawals(std::nullopt);
  ASSERT_EQ(ledger.size(), 3u);
  // The third claim is 301, so approving it moves 125 fen out of pending and leaves 2 x 50 = 100
  // there.
  server.Store().SettleWithdrawal(ledger[2].Id, WithdrawalState::Approved, {"ops", "", ""}, 0);
  // The scrape files this request under the id "unknown" and not under the name the client sent.
  EXPECT_FALSE(client.Send("nosuchrequest", "{}").Succeeded());
  GameClient stranger = server.Client();
  stranger.Token = "not-a-session";
  EXPECT_FALSE(stranger.SendWithoutBody("syncadcount").Succeeded());

  httplib::Client http("127.0.0.1", server.Port());
  auto scrape = http.Get("/metrics");
  ASSERT_TRUE(scrape);
  ASSERT_EQ(scrape->status, 200);
  EXPECT_NE(scrape->get_header_value("Content-Type").find("text/plain"), std::string::npos);
  auto samples = Samples(scrape->body);
  // Two addadcount successes stand beside one counted video, because the replay is a success as a
  // request but adds no video. Rejected withdrawals must show up as a sample of 0, not be absent.
  const std::map<std::string, double> expected = {
      {R"(zorvik_requests_total{id="connect",outcome="success"})", 1},
      {R"(zorvik_requests_total{id="addadcount",outcome="success"})", 2},
      {R"(zorvik_requests_total{id="addadcount",outcome="too_frequent"})", 1},
      {R"(zorvik_requests_total{id="withdraw",outcome="success"})", 3},
      {R"(zorvik_requests_total{id="unknown",outcome="unknown_request"})", 1},
      {R"(zorvik_requests_total{id="syncadcount",outcome="unknown_session"})", 1},
      {R"(zorvik_video_reports_total{result="counted"})", 1},
      {R"(zorvik_video_reports_total{result="refused"})", 1},
      {R"(zorvik_video_reports_total{result="replayed"})", 1},
      {R"(zorvik_withdrawals{state="pending"})", 2},
      {R"(zorvik_withdrawals{state="approved"})", 1},
      {R"(zorvik_withdrawals{state="rejected"})", 0},
      // 201 and 202 are 0.5 yuan each, 301 is 1.25 yuan.
      {R"(zorvik_withdrawals_fen{state="pending"})", 100},
      {R"(zorvik_withdrawals_fen{state="approved"})", 125},
  };
  for (const auto& [name, value] : expected) {
    // Indexing the map with a missing name would insert a 0, which would pass for the rejected
    // withdrawals, so presence is checked first.
    ASSERT_TRUE(samples.contains(name)) << name << "\n" << scrape->body;
    EXPECT_EQ(samples[name], value) << name;
  }
  // The scrape itself holds a connection open.
  EXPECT_GE(samples["zorvik_open_connections"], 1);
  // Commits were timed, and the buckets add up to the count.
  double count = samples["zorvik_store_commit_seconds_count"];
  EXPECT_GE(count, 5);
  EXPECT_EQ(samples[R"(zorvik_store_commit_seconds_bucket{le="+Inf"})"], count);
  double previous = 0;
  for (double bound : LatencyHistogram::kBoundsSeconds) {
    std::ostringstream name;
    name << R"(zorvik_store_commit_seconds_bucket{le=")" << bound << R"("})";
    ASSERT_TRUE(samples.contains(name.str())) << name.str() << "\n" << scrape->body;
    // The bound is printed in the stream's default format, so the label reads 0.0005, as the
    // server must write it. A bucket includes all shorter ones, so the counts may stay level but
    // not fall.
    EXPECT_GE(samples[name.str()], previous) << name.str();
    previous = samples[name.str()];
  }
}

TEST(ServerHealth, HistogramBucketsAreCumulative) {
  LatencyHistogram histogram;
  using std::chrono::microseconds;
  for (auto duration : {microseconds(100), microseconds(700), microseconds(700),
                        microseconds(30'000), microseconds(5'000'000)})
    histogram.Observe(duration);
  std::string text;
  histogram.Write(text, "h", "a test");
  auto samples = Samples(text);
  // 100 µs lands in the first bucket. Both 700 µs land under 0.001, making 1 + 2 = 3, and 30 ms
  // passes 0.025 and lands under 0.05, making 4. The 5 s exceed 2.5 and show only in +Inf.
  EXPECT_EQ(samples[R"(h_bucket{le="0.0005"})"], 1);
  EXPECT_EQ(samples[R"(h_bucket{le="0.001"})"], 3);
  EXPECT_EQ(samples[R"(h_bucket{le="0.025"})"], 3);
  EXPECT_EQ(samples[R"(h_bucket{le="0.05"})"], 4);
  EXPECT_EQ(samples[R"(h_bucket{le="2.5"})"], 4);
  EXPECT_EQ(samples[R"(h_bucket{le="+Inf"})"], 5);
  EXPECT_EQ(samples["h_count"], 5);
  // In seconds: 0.0001 + 2 x 0.0007 + 0.03 + 5 = 5.0315, compared with a tolerance because these
  // fractions are not exact in binary.
  EXPECT_NEAR(samples["h_sum"], 5.0315, 1e-9);
}

}  // namespace
}  // namespace zorvik::server
