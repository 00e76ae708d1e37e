/*
 * Plays a game client against a running server, with encrypted bodies over HTTP, and checks both
 * the answers and what the store holds afterwards. A test connects first, which gives the client
 * its token and sign key, and then sends reports, bindings and claims under that key. A refusal
 * comes in one of two shapes: an error record with a code, or a normal answer whose `success` is
 * false. Time is the fixture's NowMs, which moves only when a test moves it, so intervals and
 * session ages are exact to the millisecond.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/json.h"
#include "server/server_test_support.h"
#include "server/sqlite_db.h"

namespace zorvik::server {
namespace {

using testing::Answer;
using testing::EncryptForWire;
using testing::GameClient;
using testing::SampleAdInfo;
using testing::ServerFixture;

// Each call makes a new impression id, so two reports built here are two videos and not a replay.
std::string AdReport(int adType) {
  return engine::ToJson(AddAdCountReq{adType, SampleAdInfo()});
}

// Takes the open id first, although the record lists the user id first.
std::string BindBody(const std::string& openId, const std::string& userId) {
  return engine::ToJson(BindWeChatReq{userId, openId});
}

std::string WithdrawBody(const std::string& id) {
  return engine::ToJson(WithdrawReq{id});
}

// Gives 0 when the answer holds no error record, so a test can compare codes without unpacking the
// answer.
int ErrorCode(const Answer& answer) {
  auto error = answer.Error();
  return error ? error->errorCode : 0;
}

TEST(ServerProtocol, ConnectCreatesThePlayerAndIssuesAFreshSessionEachTime) {
  ServerFixture server;
  GameClient client = server.Client();

  Answer first = client.Connect("player-1");
  ASSERT_EQ(first.HttpStatus, 200);
  auto response = client.Result<ConnectResp>(first);
  ASSERT_TRUE(response);
  // regex_match must cover the whole text, so this also fixes the length at 32 digits.
  EXPECT_TRUE(std::regex_match(response->token, std::regex("[0-9a-f]{32}")));
  EXPECT_TRUE(std::regex_match(response->signKey, std::regex("[0-9a-f]{16}")));
  EXPECT_EQ(response->adCoin, 0);
  EXPECT_EQ(response->adCount, 0);
  EXPECT_TRUE(response->guest);
  EXPECT_TRUE(server.Store().FindPlayerByGuid("player-1"));

  // Counts a video between the two connects, so the second one has to return the stored counters,
  // 1 and 1, and not those of a new player.
  ASSERT_TRUE(client.Send("addadcount", AdReport(1)).Succeeded());
  GameClient again = server.Client();
  auto second = again.Result<ConnectResp>(again.Connect("player-1"));
  ASSERT_TRUE(second);
  EXPECT_NE(second->token, response->token);
  EXPECT_NE(second->signKey, response->signKey);
  EXPECT_EQ(second->adCoin, 1);
  EXPECT_EQ(second->adCount, 1);
  // The earlier session stays usable.
  EXPECT_TRUE(client.SendWithoutBody("syncadcount").Succeeded());
}

TEST(ServerProtocol, ConnectChecksTheGameIdWhenOneIsSet) {
  ServiceSettings settings;
  // The comparison is exact: "Zorvik" differs from the set id only by one capital and is refused,
  // as is an empty id.
  settings.GameId = "zorvik";
  ServerFixture server(settings);
  struct Case {
    std::string GameId;
    bool Accepted;
  };
  for (const Case& c :
       {Case{"zorvik", true}, Case{"other", false}, Case{"", false}, Case{"Zorvik", false}}) {
    GameClient client = server.Client();
    // Each case has a player id of its own, so the lookup below can tell that a refused connect
    // created no player.
    Answer answer = client.Connect("player-" + c.GameId, c.GameId);
    EXPECT_EQ(answer.Succeeded(), c.Accepted) << c.GameId;
    if (!c.Accepted) {
      // The request was well formed, so the refusal is carried by the error code and not by the
      // HTTP status.
      EXPECT_EQ(answer.HttpStatus, 200);
      EXPECT_EQ(ErrorCode(answer), kErrorWrongGame);
      EXPECT_FALSE(server.Store().FindPlayerByGuid("player-" + c.GameId));
    }
  }
}

TEST(ServerProtocol, LaterRequestsNeedTheServerIssuedKey) {
  ServerFixture server;
  GameClient client = server.Client();
  ASSERT_TRUE(client.Connect("player-1").Succeeded());
  // A body under the fixed key cannot be read once the session has its own key.
  Answer wrongKey =
      client.Post("addadcount", EncryptForWire(AdReport(1), client.FixedKey), client.SignKey);
  // The answer can be read here because it is under the session key, the last argument of Post,
  // even though the request was not.
  EXPECT_EQ(wrongKey.HttpStatus, 400);
  EXPECT_EQ(ErrorCode(wrongKey), kErrorBadRequest);
  // The same report under the right key passes, so the unreadable body neither ended the session
  // nor started the report interval.
  Answer answer = client.Send("addadcount", AdReport(1));
  EXPECT_TRUE(answer.Succeeded());
}

TEST(ServerProtocol, EveryRequestWithoutALiveSessionIsRefusedAndChangesNothing) {
  ServiceSettings settings;
  settings.SessionLifetimeMs = 60'000;
  ServerFixture server(settings);
  GameClient owner = server.Client();
  ASSERT_TRUE(owner.Connect("player-1").Succeeded());
  ASSERT_TRUE(owner.Send("bindwechat", BindBody("open-1", "user-1")).Succeeded());

  GameClient stranger = server.Client();
  // The stranger holds the right key, which leaves the token as the only reason for a refusal.
  stranger.SignKey = owner.SignKey;
  struct Case {
    std::string Token;
    std::string Id;
    std::string Body;
  };
  std::vector<Case> cases;
  // The tokens are an empty one, one of the right form that was not issued, a live one with a
  // character added, which must not match by its beginning, and one of bytes that are no text.
  // With four requests each, that makes 16 cases.
  for (std::string token :
       {std::string(), std::string(32, 'a'), owner.Token + "x", std::string(32, '\xff')}) {
    cases.push_back({token, "addadcount", AdReport(1)});
    cases.push_back({token, "syncadcount", ""});
    cases.push_back({token, "bindwechat", BindBody("open-2", "user-2")});
    cases.push_back({token, "withdraw", WithdrawBody("101")});
  }
  for (const Case& c : cases) {
    stranger.Token = c.Token;
    // An empty body in the table stands for the bodiless form of the request, which must need a
    // session just the same.
    Answer answer = c.Body.empty() ? stranger.SendWithoutBody(c.Id) : stranger.Send(c.Id, c.Body);
    EXPECT_EQ(answer.HttpStatus, 401) << c.Id << " with token \"" << c.Token << "\"";
  }
  // An expired session is refused the same way.
  server.NowMs += 60'000;
  // The clock stood still since the connect, so the session's age is now exactly its lifetime of
  // 60,000 ms. Reaching the limit is already too old.
  Answer expired = owner.Send("addadcount", AdReport(1));
  EXPECT_EQ(expired.HttpStatus, 401);

  auto player = server.Store().FindPlayerByGuid("player-1");
  ASSERT_TRUE(player);
  // The owner's player is looked at because the last token contains or resembles the owner's, and
  // the expired report was the owner's own.
  EXPECT_EQ(player->Counters.AdCount, 0);
  EXPECT_TRUE(server.Store().ListWithdrawals(std::nullopt).empty());
}

TEST(ServerProtocol, AdReportsFeedTheirCounterAndKeepTheAdInfo) {
  ServerFixture server;
  GameClient client = server.Client();
  ASSERT_TRUE(client.Connect("player-1").Succeeded());

  auto counted = client.Result<SyncAdCountResp>(client.Send("addadcount", AdReport(1)));
  ASSERT_TRUE(counted);
  EXPECT_EQ(counted->adCoin, 1);
  EXPECT_EQ(counted->adCount, 1);

  server.NowMs += 5000;
  // Five seconds have passed, more than the default interval of two. Type 2 raises only the
  // daily-benefit count, which this answer does not carry: adCoin and adCount stay at 1, and the
  // new count is read from the store.
  auto benefit = client.Result<SyncAdCountResp>(client.Send("addadcount", AdReport(2)));
  ASSERT_TRUE(benefit);
  EXPECT_EQ(benefit->adCoin, 1);
  EXPECT_EQ(benefit->adCount, 1);
  auto player = server.Store().FindPlayerByGuid("player-1");
  ASSERT_TRUE(player);
  EXPECT_EQ(player->BenefitCount, 1);

  auto reports = testing::StoredAdReports(server.Db());
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].first, 1);
  auto kept = engine::FromJson<AAdInfo>(reports[0].second);
  ASSERT_TRUE(kept);
  // The id differs from call to call, so the sample is built again with the kept id. Comparing the
  // JSON of both then covers every field written there.
  EXPECT_EQ(engine::ToJson(*kept), engine::ToJson(SampleAdInfo(kept->a_showId)));
  EXPECT_TRUE(kept->a_showId.starts_with("show-"));
  EXPECT_EQ(reports[1].first, 2);
}

TEST(ServerProtocol, AdReportsSoonerThanTheIntervalAreRefused) {
  ServerFixture server;  // two seconds by default
  GameClient client = server.Client();
  ASSERT_TRUE(client.Connect("player-1").Succeeded());
  ASSERT_TRUE(client.Send("addadcount", AdReport(1)).Succeeded());

  struct Step {
    int64_t AdvanceMs;
    int AdType;
    bool Counted;
  };
  // Refusals do not move the interval's start; the daily-benefit type obeys it too. A clock set
  // back lets a report pass only once it is a whole interval before the last counted one.
  for (const Step& step : {Step{0, 1, false}, Step{1999, 2, false}, Step{1, 1, true},
                           Step{1500, 1, false}, Step{500, 2, true}, Step{-1, 1, false},
                           Step{-1998, 1, false}, Step{-1, 1, true}, Step{1999, 1, false}}) {
    // Measured from the last counted report, the steps stand at 0, 1999 and 2000 ms (counted),
    // then 1500 and 2000 (counted), then -1, -1999 and -2000 (counted), then 1999. Exactly one
    // interval is enough, in either direction.
    server.NowMs += step.AdvanceMs;
    Answer answer = client.Send("addadcount", AdReport(step.AdType));
    EXPECT_EQ(answer.Succeeded(), step.Counted) << "after " << step.AdvanceMs << " ms";
    if (!step.Counted) {
      EXPECT_EQ(answer.HttpStatus, 200);
      EXPECT_EQ(ErrorCode(answer), kErrorTooFrequent);
    }
  }
  auto player = server.Store().FindPlayerByGuid("player-1");
  ASSERT_TRUE(player);
  // The three coins are the report before the loop and the counted steps of type 1, the third and
  // the eighth. The fifth step is of type 2 and makes the one benefit video.
  EXPECT_EQ(player->Counters.AdCoin, 3);
  EXPECT_EQ(player->BenefitCount, 1);
}

// A captured report sent again byte for byte, however much later, counts once; so does any other
// report naming an impression id already reported by the player.
TEST(ServerProtocol, AnImpressionIdCountsOncePerPlayer) {
  ServerFixture server;
  GameClient client = server.Client();
  ASSERT_TRUE(client.Connect("player-1").Succeeded());
  // Encrypted once and kept, so that the replay sends the very same bytes.
  std::string captured =
      EncryptForWire(engine::ToJson(AddAdCountReq{1, SampleAdInfo("show-a")}), client.SignKey);
  ASSERT_TRUE(client.Post("addadcount", captured, client.SignKey).Succeeded());
  struct Case {
    std::string Name;
    std::string Body;
  };
  for (const Case& c : {
           Case{"the same bytes", captured},
           Case{"the other ad type",
                EncryptForWire(engine::ToJson(AddAdCountReq{2, SampleAdInfo("show-a")}),
                               client.SignKey)},
       }) {
    // A minute is well past the interval, so only the impression id can keep the report from
    // counting again.
    server.NowMs += 60'000;
    Answer replayed = client.Post("addadcount", c.Body, client.SignKey);
    // Answered as counted, since a client retrying a report whose answer it lost must not be
    // told it failed; the counters show it counted once.
    auto counters = client.Result<SyncAdCountResp>(replayed);
    ASSERT_TRUE(counters) << c.Name;
    EXPECT_EQ(counters->adCount, 1) << c.Name;
  }
  auto player = server.Store().FindPlayerByGuid("player-1");
  EXPECT_EQ(player->Counters.AdCoin, 1);
  // The second case named type 2, so a benefit count of 0 shows that an id used for one ad type
  // cannot be used again for the other.
  EXPECT_EQ(player->BenefitCount, 0);
  EXPECT_EQ(testing::StoredAdReports(server.Db()).size(), 1u);

  // Another player's impression of the same id is its own; a report without an id keeps the
  // interval rule alone.
  GameClient other = server.Client();
  ASSERT_TRUE(other.Connect("player-2").Succeeded());
  EXPECT_TRUE(other.Send("addadcount", engine::ToJson(AddAdCountReq{1, SampleAdInfo("show-a")}))
                  .Succeeded());
  AAdInfo noId = SampleAdInfo();
  noId.a_showId.clear();
  server.NowMs += 60'000;
  EXPECT_TRUE(client.Send("addadcount", engine::ToJson(AddAdCountReq{1, noId})).Succeeded());
  // The clock has not moved since the last report. Without an id this is not taken for a replay,
  // which would have been answered as a success.
  EXPECT_EQ(ErrorCode(client.Send("addadcount", engine::ToJson(AddAdCountReq{1, noId}))),
            kErrorTooFrequent);
  server.NowMs += 60'000;
  EXPECT_TRUE(client.Send("addadcount", engine::ToJson(AddAdCountReq{1, noId})).Succeeded());
  // Three videos: "show-a" once and the two reports without an id that kept the interval.
  EXPECT_EQ(server.Store().FindPlayerByGuid("player-1")->Counters.AdCount, 3);

  AAdInfo tooLong = SampleAdInfo(std::string(129, 's'));
  // The clock still stands at the last counted report, yet the answer is 400 and not the
  // too-frequent refusal: an id of 129 characters is turned down before the interval matters.
  EXPECT_EQ(client.Send("addadcount", engine::ToJson(AddAdCountReq{1, tooLong})).HttpStatus, 400);
}

TEST(ServerProtocol, SyncAdCountAnswersInBothForms) {
  ServerFixture server;
  GameClient client = server.Client();
  ASSERT_TRUE(client.Connect("player-1").Succeeded());
  ASSERT_TRUE(client.Send("addadcount", AdReport(1)).Succeeded());

  // Asks once without a body and once by posting an empty one. Both need only the session, and the
  // second answer shows that asking changes no counter.
  auto bodiless = client.Result<SyncAdCountResp>(client.SendWithoutBody("syncadcount"));
  ASSERT_TRUE(bodiless);
  EXPECT_EQ(bodiless->adCoin, 1);
  EXPECT_EQ(bodiless->adCount, 1);
  auto withPath = client.Result<SyncAdCountResp>(client.Post("syncadcount", "", client.SignKey));
  ASSERT_TRUE(withPath);
  EXPECT_EQ(withPath->adCount, 1);
}

TEST(ServerProtocol, BindingTiesOneIdentityToOnePlayer) {
  ServerFixture server;
  GameClient first = server.Client();
  GameClient second = server.Client();
  ASSERT_TRUE(first.Connect("player-1").Succeeded());
  ASSERT_TRUE(second.Connect("player-2").Succeeded());

  // The order of the cases matters, as each builds on the bindings before it. Repeating one's own
  // binding succeeds, another player's identity is refused, and a bound player cannot move to
  // "open-9". The second player then binds "open-2", so the earlier refusal did not tie it to
  // anything.
  struct Case {
    GameClient* Client;
    std::string OpenId;
    bool Success;
  };
  for (const Case& c :
       {Case{&first, "open-1", true}, Case{&first, "open-1", true}, Case{&second, "open-1", false},
        Case{&first, "open-9", false}, Case{&second, "open-2", true}}) {
    auto answer = c.Client->Result<BindWeChatResp>(
        c.Client->Send("bindwechat", BindBody(c.OpenId, "user-" + c.OpenId)));
    // A refused binding is still a normal answer with `success` false, so it must parse in each
    // case.
    ASSERT_TRUE(answer) << c.OpenId;
    EXPECT_EQ(answer->success, c.Success) << c.OpenId;
  }
  GameClient later = server.Client();
  auto connected = later.Result<ConnectResp>(later.Connect("player-1"));
  ASSERT_TRUE(connected);
  // The guest flag follows the stored binding: a new session of the bound player is no longer a
  // guest.
  EXPECT_FALSE(connected->guest);
}

TEST(ServerProtocol, WithdrawalsNeedABindingAndPayOncePerId) {
  ServerFixture server;
  testing::PublishWithdrawalTables(server.Store());
  GameClient client = server.Client();
  ASSERT_TRUE(client.Connect("player-1").Succeeded());
  ASSERT_TRUE(client.Send("addadcount", AdReport(1)).Succeeded());
  // Puts two daily-benefit videos into the store directly, without reports that would have to wait
  // for the interval. They make both 201 and 202 reachable, so the binding alone decides the first
  // claim.
  testing::CountVideos(server.Store(), "player-1", 0, 2);

  auto unbound = client.Result<WithdrawResp>(client.Send("withdraw", WithdrawBody("201")));
  ASSERT_TRUE(unbound);
  EXPECT_FALSE(unbound->success);
  // A refused claim still carries the current counters.
  EXPECT_EQ(unbound->adCoin, 1);
  EXPECT_EQ(unbound->adCount, 1);

  ASSERT_TRUE(client.Send("bindwechat", BindBody("open-1", "user-1")).Succeeded());
  // The refusal before the binding does not use up 201, so it is paid now. It is then refused
  // twice, also after another id was paid in between.
  for (auto [id, success] : {std::pair{"201", true}, std::pair{"201", false},
                             std::pair{"202", true}, std::pair{"201", false}}) {
    auto answer = client.Result<WithdrawResp>(client.Send("withdraw", WithdrawBody(id)));
    ASSERT_TRUE(answer) << id;
    EXPECT_EQ(answer->success, success) << id;
    // The coin from the one counted report stays: a paid claim takes none away.
    EXPECT_EQ(answer->adCoin, 1);
  }
  auto ledger = server.Store().ListWithdrawals(std::nullopt);
  // Five claims were sent and two were paid; refused ones leave no entry in this ledger.
  ASSERT_EQ(ledger.size(), 2u);
  EXPECT_EQ(ledger[0].WithdrawId, "201");
  EXPECT_EQ(ledger[0].OpenId, "open-1");
  EXPECT_EQ(ledger[0].UserId, "user-1");
  EXPECT_EQ(ledger[0].PlayerGuid, "player-1");
  EXPECT_EQ(ledger[1].WithdrawId, "202");
}

TEST(ServerProtocol, BindingRefusesIdentitiesThatAreNotPlainText) {
  ServerFixture server;
  GameClient client = server.Client();
  ASSERT_TRUE(client.Connect("player-1").Succeeded());
  // Besides tabs, line ends and the escape character, the list holds U+0085 and U+2028, which are
  // line breaks written as several bytes, so a check of single ASCII control characters would miss
  // them. The NUL case gives its length, or the text would end before the NUL.
  struct Case {
    std::string OpenId;
    std::string UserId;
  };
  // Each of these could break a line or a column of the operator's ledger listing.
  for (const Case& c : {Case{"open-1\n7\tpending\tplayer-2", "user-1"}, Case{"open-1\t", "user-1"},
                        Case{"open-1", "user-1\r"}, Case{"open-1\x1b[2J", "user-1"},
                        Case{"open-1", std::string("user-\0", 6)}, Case{"open-1\xc2\x85", "user-1"},
                        Case{"open-1\xe2\x80\xa8", "user-1"}, Case{std::string(129, 'o'), "user-1"},
                        Case{"open-1", std::string(129, 'u')}}) {
    Answer answer = client.Send("bindwechat", BindBody(c.OpenId, c.UserId));
    EXPECT_EQ(answer.HttpStatus, 400) << c.OpenId << " " << c.UserId;
    EXPECT_EQ(ErrorCode(answer), kErrorBadRequest) << c.OpenId << " " << c.UserId;
  }
  // Checked after the whole list, so that no case bound the player despite its 400.
  EXPECT_FALSE(server.Store().FindPlayerByGuid("player-1")->Bound);
  // Plain text of the longest length, Chinese included, still binds.
  std::string longest = "微信" + std::string(122, 'o');
  // Two Chinese characters of three bytes each and 122 letters make 128 bytes. Since 129 letters
  // are refused above, the limit counts bytes and not characters.
  auto bound =
      client.Result<BindWeChatResp>(client.Send("bindwechat", BindBody(longest, "user-1")));
  ASSERT_TRUE(bound);
  EXPECT_TRUE(bound->success);
}

TEST(ServerProtocol, WithdrawalIdsMapToTheirTableRowAndOthersAreRefused) {
  ServerFixture server;
  testing::PublishWithdrawalTables(server.Store());
  GameClient client = server.Client();
  ASSERT_TRUE(client.Connect("player-1").Succeeded());
  ASSERT_TRUE(client.Send("bindwechat", BindBody("open-1", "user-1")).Succeeded());
  // Counted before the claims, so that the refusals below come from the ids and not from too few
  // videos.
  testing::CountVideos(server.Store(), "player-1", 1, 2);
  struct Case {
    std::string Id;
    bool Success;
    WithdrawalLadder Ladder = WithdrawalLadder::NewPlayer;
    int Row = 0;
    int64_t Fen = 0;
  };
  // A new-player id is the row's own number. A daily-benefit id is the row times 100 plus the
  // number of the cash-out, counted from 1: 202 is the second cash-out of row 2, and 200 would be
  // a cash-out number 0. The last id does not fit in 64 bits and must be refused, not wrapped
  // round to some other row.
  std::vector<Case> cases = {
      {"1", true, WithdrawalLadder::NewPlayer, 1, 30},
      {"2", true, WithdrawalLadder::NewPlayer, 2, 50},
      {"3", false},  // no new-player row 3, and no daily-benefit row 0
      {"201", true, WithdrawalLadder::DailyBenefit, 2, 50},
      {"202", true, WithdrawalLadder::DailyBenefit, 2, 50},
      {"203", false},  // row 2 has two cash-outs only
      {"200", false},
      {"301", true, WithdrawalLadder::DailyBenefit, 3, 125},
      {"302", false},
      {"0301", false},  // another spelling of 301 must not pay it twice
      {"401", false},   // no such row
      {"99999999999999999999", false},
  };
  for (const Case& c : cases) {
    auto answer = client.Result<WithdrawResp>(client.Send("withdraw", WithdrawBody(c.Id)));
    // An id without a row is no bad request: it gets a normal answer with `success` false.
    ASSERT_TRUE(answer) << c.Id;
    EXPECT_EQ(answer->success, c.Success) << c.Id;
  }
  auto ledger = server.Store().ListWithdrawals(std::nullopt);
  std::vector<Case> recorded;
  // The accepted cases, in the order they were claimed, are what the ledger must hold: 1, 2, 201,
  // 202 and 301. Comparing by position also checks the ledger's order.
  for (const Case& c : cases)
    if (c.Success) recorded.push_back(c);
  ASSERT_EQ(ledger.size(), recorded.size());
  for (size_t i = 0; i < ledger.size(); ++i) {
    EXPECT_EQ(ledger[i].WithdrawId, recorded[i].Id);
    // The row is optional, so this has to hold before its fields are read.
    ASSERT_TRUE(ledger[i].Row) << recorded[i].Id;
    EXPECT_EQ(ledger[i].Row->Ladder, recorded[i].Ladder) << recorded[i].Id;
    EXPECT_EQ(ledger[i].Row->RowId, recorded[i].Row) << recorded[i].Id;
    EXPECT_EQ(ledger[i].Row->AmountFen, recorded[i].Fen) << recorded[i].Id;
  }
}

TEST(ServerProtocol, BadBodiesGetAnErrorAnswerAndTheServerCarriesOn) {
  ServerFixture server;
  GameClient client = server.Client();
  ASSERT_TRUE(client.Connect("player-1").Succeeded());
  struct Case {
    std::string Name;
    std::string Path;
    std::string Body;
    std::string Key;  // the key the answer is under
    int HttpStatus;
    int Code;
  };
  const std::string& fixed = client.FixedKey;
  const std::string& session = client.SignKey;
  // Answers to requests inside a session come under the session key. Those to connect, to an
  // unknown request id and to an oversized body come under the fixed key. The id "20x" gets a 400
  // here, unlike a plain number without a row, which is a normal refusal.
  std::vector<Case> cases = {
      {"not Base64", "addadcount", "%%%not-base64%%%", session, 400, kErrorBadRequest},
      {"cipher text of a wrong length", "withdraw", "QUJD", session, 400, kErrorBadRequest},
      {"malformed JSON", "withdraw", EncryptForWire("{\"withdrawId\":", session), session, 400,
       kErrorBadRequest},
      {"a number for the id text", "withdraw", EncryptForWire("{\"withdrawId\":201}", session),
       session, 400, kErrorBadRequest},
      {"an id that is no number", "withdraw", EncryptForWire(WithdrawBody("20x"), session), session,
       400, kErrorBadRequest},
      {"an unknown ad type", "addadcount", EncryptForWire(AdReport(3), session), session, 400,
       kErrorBadRequest},
      {"an array for a record", "addadcount", EncryptForWire("[1,2]", session), session, 400,
       kErrorBadRequest},
      {"an empty identity", "bindwechat", EncryptForWire(BindBody("", "u"), session), session, 400,
       kErrorBadRequest},
      {"connect without a body", "connect", "", fixed, 400, kErrorBadRequest},
      {"connect without a player", "connect",
       EncryptForWire(engine::ToJson(ConnectReq{"", "zorvik"}), fixed), fixed, 400,
       kErrorBadRequest},
      // Cut at the NUL, it would name the player "player-1" and get that player's session.
      {"a player id holding a NUL", "connect",
       EncryptForWire(engine::ToJson(ConnectReq{std::string("player-1\0x", 10), "zorvik"}), fixed),
       fixed, 400, kErrorBadRequest},
      // Both stores keep text: bytes that are no UTF-8 are refused alike, whatever the store.
      {"a player id of bytes that are no UTF-8", "connect",
       EncryptForWire("{\"playerId\":\"player-\xff\xfe\",\"gameId\":\"zorvik\"}", fixed), fixed,
       400, kErrorBadRequest},
      {"a player id with an overlong NUL", "connect",
       EncryptForWire("{\"playerId\":\"player-\xc0\x80\",\"gameId\":\"zorvik\"}", fixed), fixed,
       400, kErrorBadRequest},
      {"a player id with half a surrogate pair", "connect",
       EncryptForWire(R"({"playerId":"player-\ud800","gameId":"zorvik"})", fixed), fixed, 400,
       kErrorBadRequest},
      {"an unknown request id", "shop", EncryptForWire("{}", session), fixed, 404,
       kErrorUnknownRequest},
      {"a body over the size limit", "addadcount", std::string(65 * 1024, 'A'), fixed, 413,
       kErrorBadRequest},
  };
  for (const Case& c : cases) {
    // One client and one session go through the whole table, so a case that harmed the session
    // would show in those after it.
    Answer answer = client.Post(c.Path, c.Body, c.Key);
    EXPECT_EQ(answer.HttpStatus, c.HttpStatus) << c.Name;
    // The status and the code are checked apart because 400 and 413 share one code.
    EXPECT_EQ(ErrorCode(answer), c.Code) << c.Name;
  }
  auto player = server.Store().FindPlayerByGuid("player-1");
  ASSERT_TRUE(player);
  // No bad report counted and no bad identity was bound.
  EXPECT_EQ(player->Counters.AdCount, 0);
  EXPECT_FALSE(player->Bound);
  // The clock has not moved, so had any bad report started the interval, this one would be too
  // frequent.
  EXPECT_TRUE(client.Send("addadcount", AdReport(1)).Succeeded());
}

}  // namespace
}  // namespace zorvik::server
