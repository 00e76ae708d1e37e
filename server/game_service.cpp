/*
 * Turns the plain JSON of a game request into store calls and a reply made of an envelope and an
 * HTTP status. Connect finds or creates the player and opens the session that Handle then needs
 * for the other requests. Input is checked before it reaches the store. A refusal by the game's
 * own rules still goes out with HTTP 200, while malformed input gets 400. A failed store call
 * leaves as an exception, except in a video report, whose callback answers it. The cached
 * withdrawal catalogue is changed only under its mutex.
 */
#include "server/game_service.h"

#include <algorithm>
#include <chrono>

#include "engine/json.h"
#include "engine/log.h"
#include "engine/utf8.h"
#include "server/ledger_text.h"

namespace zorvik::server {

namespace {

constexpr size_t kMaxIdLength = 128;
// Withdrawal ids are whole numbers the game writes in decimal.
constexpr size_t kMaxWithdrawIdDigits = 20;

bool IsReasonableId(std::string_view id) {
  return !id.empty() && id.size() <= kMaxIdLength;
}

// Every store keeps a player id as text: one holding a NUL byte or bytes that are no UTF-8 would
// be cut short by one store and refused by another, so it is refused before it reaches either.
bool IsStorableText(std::string_view text) {
  // An empty text passes, so a required id needs IsReasonableId as well. A length of 0 has to end
  // the loop, or `at` would never advance; NUL is tested apart because it is valid UTF-8.
  for (const char* at = text.data(); at != text.data() + text.size();) {
    size_t length = engine::Utf8SequenceLength(at, text.data() + text.size());
    if (length == 0 || *at == '\0') return false;
    at += length;
  }
  return true;
}

// A WeChat identity is shown to the operator who pays it, so it must be plain text.
bool IsPlainIdentity(std::string_view id) {
  return IsReasonableId(id) && !HasControlCharacters(id);
}

bool IsDecimal(std::string_view text) {
  // Takes digits alone: "007" passes as it stands, while "-5" and "1.5" fail. The empty text needs
  // its own test, since all_of is true for an empty range.
  return !text.empty() && text.size() <= kMaxWithdrawIdDigits &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

ServiceReply BadRequest(std::string what) {
  return FailureReply(400, kErrorBadRequest, std::move(what));
}

}  // namespace

int64_t WallClockMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

ServiceReply SuccessReply(std::string resultJson) {
  return {200, Response{"success", std::move(resultJson)}};
}

ServiceReply FailureReply(int httpStatus, int errorCode, std::string errorMsg) {
  // Filled by position, so the order of ServiceReply's fields matters: false is UnderFixedKey, and
  // errorCode is repeated outside the JSON.
  return {httpStatus, Response{"fail", engine::ToJson(NetError{errorCode, std::move(errorMsg), 0})},
          false, errorCode};
}

// `error` must not be null, as rethrowing a null pointer is undefined. The client reads only
// "server error"; the detail stays in the log.
ServiceReply ServerErrorReply(std::string_view id, std::exception_ptr error) {
  std::string what = "an unknown error";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& failure) {
    what = failure.what();
  } catch (...) {
  }
  engine::Log::Error("request " + std::string(id) + " failed: " + what);
  ServiceReply reply = FailureReply(500, kErrorServer, "server error");
  reply.UnderFixedKey = true;
  return reply;
}

// The sessions take their lifetime from `_settings`, since the parameter has been moved from by
// then; this needs `_settings` declared before `_sessions`. The store is held by reference and
// must outlive the service.
GameService::GameService(ServerStore& store, ServiceSettings settings)
    : _store(store),
      _settings(std::move(settings)),
      _sessions(store, _settings.SessionLifetimeMs) {}

// Must list the names Handle knows plus "connect", which Handle itself answers with 404.
bool GameService::IsKnownRequest(std::string_view id) {
  return id == "connect" || id == "addadcount" || id == "syncadcount" || id == "bindwechat" ||
         id == "withdraw";
}

std::optional<LiveSession> GameService::FindSession(std::string_view token) {
  return _sessions.Find(token, _settings.Clock());
}

// `opened` is set only on success; a refusal leaves it as the caller passed it.
ServiceReply GameService::Connect(std::string_view json, std::optional<SessionRecord>& opened) {
  auto request = engine::FromJson<ConnectReq>(json);
  if (!request) return BadRequest("connect needs a ConnectReq");
  if (!IsReasonableId(request->playerId) || !IsStorableText(request->playerId))
    return BadRequest("connect needs a playerId");
  if (!_settings.GameId.empty() && request->gameId != _settings.GameId) {
    engine::Log::Info("connect refused: unknown game id \"" + request->gameId + "\"");
    return FailureReply(200, kErrorWrongGame, "unknown game");
  }
  int64_t now = _settings.Clock();
  PlayerRecord player = _store.FindOrCreatePlayer(request->playerId, now);
  opened = _sessions.Open(player.Id, now);
  engine::Log::Info("player " + player.Guid + " connected");
  return SuccessReply(
      engine::ToJson(ConnectResp{opened->Token, opened->SignKey, player.Counters.AdCoin,
                                 player.Counters.AdCount, !player.Bound}));
}

void GameService::Handle(std::string_view id, const SessionRecord& session, std::string_view json,
                         Reply reply) {
  // Only this call takes `reply` along. The ones below finish first, so when one throws, `reply`
  // has not been called and the caller can still answer.
  if (id == "addadcount") return AddAdCount(session, json, std::move(reply));
  if (id == "syncadcount") return reply(SyncAdCount(session));
  if (id == "bindwechat") return reply(BindWeChat(session, json));
  if (id == "withdraw") return reply(Withdraw(session, json));
  reply(FailureReply(404, kErrorUnknownRequest, "unknown request"));
}

void GameService::AddAdCount(const SessionRecord& session, std::string_view json, Reply reply) {
  auto request = engine::FromJson<AddAdCountReq>(json);
  if (!request) return reply(BadRequest("addadcount needs an AddAdCountReq"));
  if (request->adType != static_cast<int>(SyncAdType::Normal) &&
      request->adType != static_cast<int>(SyncAdType::DailyBenifit))
    return reply(BadRequest("adType must be 1 or 2"));
  // Copied out, because the arguments below are evaluated in no fixed order: moving the id out of
  // `request` could empty it before ToJson reads it.
  std::string showId = request->aAdInfo.a_showId;
  if (showId.size() > kMaxIdLength || !IsStorableText(showId))
    return reply(BadRequest("a_showId must be UTF-8 text of at most 128 bytes"));
  // The callback captures `reply` alone, so it does not depend on `session` or `json` still
  // existing when it runs.
  _store.RecordAdReportThen(
      session.PlayerId, request->adType, engine::ToJson(request->aAdInfo), std::move(showId),
      _settings.Clock, _settings.MinAdIntervalMs,
      [reply = std::move(reply)](AdReportOutcome outcome, std::exception_ptr error) {
        if (error) return reply(ServerErrorReply("addadcount", error));
        if (outcome.Result == AdReportResult::TooSoon)
          return reply(FailureReply(200, kErrorTooFrequent,
                                    "video reported too soon after the previous one"));
        // A resent report (a retry whose first answer was lost, or a replay) is answered as
        // counted, with the counters as they are: it counted once.
        ServiceReply answer = SuccessReply(
            engine::ToJson(SyncAdCountResp{outcome.Counters.AdCoin, outcome.Counters.AdCount}));
        if (outcome.Result == AdReportResult::Replayed) {
          engine::Log::Info("video report replayed: its impression id was reported already");
          answer.Replayed = true;
        }
        reply(std::move(answer));
      });
}

ServiceReply GameService::SyncAdCount(const SessionRecord& session) {
  auto player = _store.FindPlayer(session.PlayerId);
  if (!player) throw StoreError("the session's player is missing");
  return SuccessReply(
      engine::ToJson(SyncAdCountResp{player->Counters.AdCoin, player->Counters.AdCount}));
}

ServiceReply GameService::BindWeChat(const SessionRecord& session, std::string_view json) {
  auto request = engine::FromJson<BindWeChatReq>(json);
  if (!request) return BadRequest("bindwechat needs a BindWeChatReq");
  if (!IsPlainIdentity(request->openId) || !IsPlainIdentity(request->userId)) {
    engine::Log::Info("bindwechat refused: the identity is empty, too long or not plain text");
    return BadRequest("bindwechat needs a plain openId and userId of at most 128 bytes");
  }
  BindResult result =
      _store.BindWeChat(session.PlayerId, request->openId, request->userId, _settings.Clock());
  if (result != BindResult::Bound)
    engine::Log::Info("bindwechat refused: the identity or the player is bound already");
  return SuccessReply(engine::ToJson(BindWeChatResp{result == BindResult::Bound}));
}

namespace {

// Why a claim of `claim` is refused when the server counted `counted` videos of its ladder's
// kind for the player; empty when it may be recorded.
std::string IneligibleReason(const WithdrawalClaim& claim, int64_t counted) {
  // With a bar of 10, a count of 10 passes and 9 gives "too few". kNeverEligible goes through this
  // same comparison, so it must lie above any real count.
  if (counted >= claim.VideosNeeded) return {};
  bool newPlayer = claim.Row.Ladder == WithdrawalLadder::NewPlayer;
  std::string kind = newPlayer ? "counted videos" : "daily-benefit videos";
  if (claim.VideosNeeded == kNeverEligible)
    return "no fair client can fill this row's bar (" + kind + ": " + std::to_string(counted) + ")";
  return "too few " + kind + ": the server counted " + std::to_string(counted) +
         ", a fair client needs at least " + std::to_string(claim.VideosNeeded);
}

}  // namespace

ServiceReply GameService::Refuse(const SessionRecord& session, const std::string& withdrawId,
                                 const std::optional<WithdrawalRow>& row, const std::string& reason,
                                 PlayerCounters counters) {
  engine::Log::Info("withdrawal " + withdrawId + " refused: " + reason);
  _store.RecordRefusedClaim(session.PlayerId, withdrawId, row, reason, _settings.Clock());
  return SuccessReply(engine::ToJson(WithdrawResp{false, counters.AdCoin, counters.AdCount}));
}

ServiceReply GameService::Withdraw(const SessionRecord& session, std::string_view json) {
  auto request = engine::FromJson<WithdrawReq>(json);
  if (!request) return BadRequest("withdraw needs a WithdrawReq");
  // A malformed id ends here and leaves no claim; a well-formed but unknown one is recorded by
  // Refuse for the operator.
  if (!IsDecimal(request->withdrawId)) return BadRequest("withdrawId must be a decimal number");
  auto player = _store.FindPlayer(session.PlayerId);
  if (!player) throw StoreError("the session's player is missing");
  // The catalogue may be released after this statement, so the claim must not point into it.
  auto claim = Catalogue()->Find(request->withdrawId);
  if (!claim)
    return Refuse(session, request->withdrawId, std::nullopt, "no table row has this id",
                  player->Counters);
  // Counters only grow, so a claim eligible on this read stays eligible when it is recorded.
  int64_t counted = claim->Row.Ladder == WithdrawalLadder::NewPlayer ? player->Counters.AdCount
                                                                     : player->BenefitCount;
  std::string ineligible = IneligibleReason(*claim, counted);
  if (!ineligible.empty())
    return Refuse(session, request->withdrawId, claim->Row, ineligible, player->Counters);
  // The store judges binding and repeats now; `player` was read earlier and may be out of date.
  // The outcome also brings the counters for the answer.
  WithdrawalOutcome outcome = _store.RequestWithdrawal(session.PlayerId, request->withdrawId,
                                                       claim->Row, _settings.Clock());
  if (outcome.Result != WithdrawalResult::Recorded)
    return Refuse(
        session, request->withdrawId, claim->Row,
        outcome.Result == WithdrawalResult::NotBound ? "player not bound" : "already requested",
        outcome.Counters);
  engine::Log::Info("withdrawal " + request->withdrawId + " recorded");
  return SuccessReply(
      engine::ToJson(WithdrawResp{true, outcome.Counters.AdCoin, outcome.Counters.AdCount}));
}

std::shared_ptr<const WithdrawalCatalogue> GameService::Catalogue() {
  auto newest = _store.NewestVersion();
  // With nothing published the version is 0, which equals the initial `_catalogueVersion`, so the
  // empty catalogue is returned without loading.
  int version = newest ? newest->Version : 0;
  {
    // Held just for the comparison: loading and parsing run unlocked, so other requests with the
    // current version do not wait for them.
    std::lock_guard lock(_catalogueMutex);
    if (version == _catalogueVersion) return _catalogue;
  }
  auto tablesJson = _store.TablesJson(version);
  // Tables that are missing or do not parse count as empty ones, and the result is cached for this
  // version like any other.
  auto tables = tablesJson ? engine::FromJson<TableJson>(*tablesJson) : std::nullopt;
  auto catalogue = std::make_shared<const WithdrawalCatalogue>(tables.value_or(TableJson{}));
  std::lock_guard lock(_catalogueMutex);
  // Two threads may load at once. If one stores version 6 while another still parses 5, the later
  // one leaves 6 in place and gives 5 to its own caller only.
  if (version > _catalogueVersion) {
    _catalogueVersion = version;
    _catalogue = catalogue;
  }
  return catalogue;
}

}  // namespace zorvik::server
