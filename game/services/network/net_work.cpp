/*
 * Posts encrypted requests to the game server and follows them until they end. Send wraps each
 * transfer in a Request and puts it in _requests; Update advances that list once per frame, drops
 * what has finished and queues the errors of time-outs for ConsumeError. Connect goes through the
 * same path under the fixed key, and OnConnect then installs the token and cipher that later
 * requests use. The static GET and form routines stand apart: they touch neither the list nor the
 * cipher.
 */
#include "game/services/network/net_work.h"

#include "engine/core/engine.h"
#include "engine/core/guarded_call.h"
#include "engine/http/http_pump.h"
#include "engine/log.h"
#include "game/rules/common/host_events.h"
#include "game/rules/records/cryption.h"
#include "game/rules/records/data_manager.h"
#include "game/rules/records/no_cryption.h"

namespace zorvik {

namespace {

std::string GameId() {
  const HostEvents* host = HostEvents::Current();
  return host ? host->GameId() : std::string();
}

const char* TrueFalse(bool value) {
  return value ? "True" : "False";
}

// The answer handling shared by the GET and the form routine.
void FinishDownload(const engine::WebRequest& request, const NetWork::TextAction& successAction,
                    const std::function<void()>& errorAction) {
  bool ok = !request.IsHttpError() && !request.IsNetworkError() && request.ResponseCode() == 200;
  if (ok && !request.Text().empty()) {
    engine::Log::Info("downloadHandler.text:" + request.Text());
    if (successAction) successAction(request.Text());
    return;
  }
  engine::Log::Error(std::string("isHttpError:") + TrueFalse(request.IsHttpError()) +
                     ",isNetworkError:" + TrueFalse(request.IsNetworkError()));
  engine::Log::Error("responseCode:" + std::to_string(request.ResponseCode()) +
                     ",error:" + request.Error());
  if (errorAction) errorAction();
}

// The coroutine takes the request by value, so its frame owns the transfer while suspended and the
// raw pointer in the wait condition stays valid.
engine::Routine RunDownload(std::unique_ptr<engine::WebRequest> request,
                            NetWork::TextAction successAction, std::function<void()> errorAction) {
  request->Timeout = NetWork::RoutineTimeout;
  request->Send();
  const engine::WebRequest* watched = request.get();
  co_await engine::WaitUntil([watched] { return watched->IsDone(); });
  FinishDownload(*request, successAction, errorAction);
}

}  // namespace

// A pass-through cipher from the start, so that Send has one to use before the first Connect.
NetWork::NetWork() : _cryption(std::make_shared<NoCryption>()) {}

void NetWork::Awake() {
  SingletonBehaviour::Awake();
  engine::HttpPump::EnsureOn(Owner());
}

void NetWork::SendToServer(const std::string& id, const std::string& json,
                           std::function<void(const std::string& answer)> onAnswer) {
  Send(id, json, std::move(onAnswer), nullptr);
}

void NetWork::Connect(const std::string& playerID, std::function<void(bool)> ConnectBackCall) {
  if (InAudit()) {
    if (ConnectBackCall) ConnectBackCall(true);
    return;
  }
  // There is one connectBack, so a second connect must not start and replace the callback of the
  // one under way.
  if (isConnecting) return;
  isConnecting = true;
  connectBack = std::move(ConnectBackCall);
  _connected = false;
  // Must precede Send, which encrypts at once with the current cipher: a connect goes out under
  // the fixed key, even when an earlier session left its own.
  _cryption = std::make_shared<zorvik::Cryption>(KEY);
  Send(
      "connect", engine::ToJson(ConnectReq{playerID, GameId()}),
      [this](const std::string& json) { OnConnect(json); }, [this] { ConnectFailed(); });
}

void NetWork::ConnectFailed() {
  isConnecting = false;
  if (connectBack) connectBack(false);
}

void NetWork::OnConnect(const std::string& json) {
  auto response = engine::FromJson<ConnectResp>(json);
  auto cryption = response ? std::make_shared<zorvik::Cryption>(response->signKey) : nullptr;
  // The order of the tests matters, as cryption is null when the answer could not be read. Token
  // and cipher are stored only after both have passed, so a bad answer replaces neither.
  if (!response || response->token.empty() || !cryption->Valid()) {
    engine::Log::Error("connect: the game server's answer holds no usable token and key");
    ConnectFailed();
    return;
  }
  _token = response->token;
  _cryption = std::move(cryption);
  if (auto* data = DataManager::Instance(); data && data->PlayerData()) {
    PlayerData& player = *data->PlayerData();
    player.BindWeChat = !response->guest;
    player.AdCoin = response->adCoin;
    player.TotalADCount = response->adCount;
  }
  isConnecting = false;
  _connected = true;
  // Moved out before the call, so a callback that connects again can store its own without it
  // being cleared here.
  if (auto callback = std::exchange(connectBack, nullptr)) callback(true);
}

std::shared_ptr<IRequest> NetWork::Send(const std::string& id, const std::string& json,
                                        Request::CallbackHandler callbackHandler,
                                        Request::ErrorHandler errorHandler) {
  if (InAudit()) return nullptr;
  engine::Log::Debug("id:" + id);
  // The request keeps its own share of the current cipher, so its answer is read with the one that
  // encrypted it even if a connect swaps _cryption meanwhile.
  auto request = std::make_shared<zorvik::Request>(
      CreatePostRequest(id, json), _cryption, std::move(callbackHandler), std::move(errorHandler));
  request->Send(static_cast<float>(Timeout));
  _requests.push_back(request);
  return request;
}

// With JSON, the id becomes part of the address: Url "base/" and id "withdraw" give
// "base/withdraw", with no slash added. Without JSON, the body is empty and unencrypted, the
// address is Url alone and the id travels in the "url" header.
std::unique_ptr<engine::WebRequest> NetWork::CreatePostRequest(const std::string& id,
                                                               const std::string& json) const {
  std::unique_ptr<engine::WebRequest> request;
  if (!json.empty()) {
    request = engine::WebRequest::Post(Url + id, _cryption->ConductEncryption(json));
  } else {
    request = engine::WebRequest::Post(Url, "");
    request->SetRequestHeader("url", id);
  }
  request->SetRequestHeader("Content-Type", "application/json;charset=utf-8");
  request->SetRequestHeader("token", _token);
  request->Timeout = Timeout;
  return request;
}

void NetWork::Update() {
  auto deltaTime = static_cast<float>(engine::Engine::Current().DeltaTime());
  // Handlers may send new requests; those are advanced from the next frame on.
  auto requests = _requests;
  for (auto& request : requests) {
    request->Update(deltaTime);
    if (request->Remove()) {
      // An answered or failed request has cleared its handlers by now, so a callback still set
      // marks a time-out. A cancelled request keeps its callback too but has no error, which
      // AddErrorMessage ignores.
      if (request->callBackHandler()) AddErrorMessage(request->Error());
      _remove.push_back(request);
    }
  }
  // Erased by identity from the live list, not by assigning the copy back, which would lose
  // requests that handlers added during the loop.
  for (auto& finished : _remove) std::erase(_requests, finished);
  _remove.clear();
}

void NetWork::AddErrorMessage(const std::optional<NetError>& error) {
  if (!error) return;
  engine::Log::Info("id:" + std::to_string(error->errorCode) + ", msg:" + error->errorMsg);
  _errors.push_back(*error);
}

std::optional<NetError> NetWork::ConsumeError() {
  if (_errors.empty()) return std::nullopt;
  NetError error = _errors.front();
  _errors.pop_front();
  return error;
}

engine::Routine NetWork::Request(std::string url, TextAction successAction,
                                 std::function<void()> errorAction) {
  return RunDownload(engine::WebRequest::Get(std::move(url)), std::move(successAction),
                     std::move(errorAction));
}

engine::Routine NetWork::Post(std::string url, TextAction successAction,
                              std::function<void()> errorAction,
                              std::map<std::string, std::string> dic) {
  auto request = engine::WebRequest::Post(std::move(url), FormBody(dic));
  request->SetRequestHeader("Content-Type", "application/x-www-form-urlencoded; charset=UTF-8");
  return RunDownload(std::move(request), std::move(successAction), std::move(errorAction));
}

namespace {
// One name or value of a form body: letters, digits and "-._~" as they are, a space as "+",
// every other byte of the UTF-8 text as "%XX".
std::string FormEncoded(std::string_view text) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size());
  // Unsigned, so bytes above 127 give valid table indexes: 0xC3 splits into 12 and 3 and becomes
  // "%C3".
  for (unsigned char byte : text) {
    bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                 (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                 byte == '~';
    if (plain) {
      encoded += static_cast<char>(byte);
    } else if (byte == ' ') {
      encoded += '+';
    } else {
      encoded += '%';
      encoded += Hex[byte >> 4];
      encoded += Hex[byte & 0x0F];
    }
  }
  return encoded;
}
}  // namespace

std::string NetWork::FormBody(const std::map<std::string, std::string>& dic) {
  std::string body;
  for (const auto& [key, value] : dic) {
    // Each pair adds at least "=", so an empty body means the first pair. {a: "1 2", b: "x&y"}
    // gives "a=1+2&b=x%26y".
    if (!body.empty()) body += '&';
    body += FormEncoded(key) + "=" + FormEncoded(value);
  }
  return body;
}

}  // namespace zorvik
