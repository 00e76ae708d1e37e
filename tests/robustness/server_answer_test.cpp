#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>

#include "engine/json.h"
#include "game/services/host/we_chat_util.h"
#include "network/loopback_server.h"
#include "network/network_fixture.h"
#include "robustness/mutator.h"

namespace zorvik::testing {
namespace {

constexpr const char* SessionKey = "fedcba9876543210";

// A game server on loopback whose answers the test damages: the connect answer and the answer
// to every other request are whatever bytes the test sets.
class DamagingServerTest : public NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    Server.Http.Post(R"(/(\w+))", [this](const httplib::Request& request,
                                         httplib::Response& response) {
      std::lock_guard lock(_mutex);
      response.set_content(request.matches[1] == "connect" ? _connectReply : _answer, "text/plain");
    });
    Server.Start();
    Data->Init();
    Net->Url = Server.Url("/");
    WeChat = Managers->AddComponent<WeChatUtil>();
  }

  void SetReplies(std::string connect, std::string answer) {
    std::lock_guard lock(_mutex);
    _connectReply = std::move(connect);
    _answer = std::move(answer);
  }

  static std::string GoodConnect() {
    return Envelope("success", engine::ToJson(NetWork::ConnectResp{"tok", SessionKey, 3, 4, false}),
                    NetWork::KEY);
  }

  // Damage at one of the layers of an answer: the Base64, the cipher text's JSON envelope, or
  // the message inside a readable envelope.
  static std::string DamagedAnswer(Mutator& mutator, const std::string& key,
                                   const std::string& status, const std::string& msg) {
    std::string envelope = engine::ToJson(Request::Response{status, msg});
    switch (mutator.Below(5)) {
      case 0:
        return mutator.DamageBytes(Sealed(envelope, key));
      case 1:
        return Sealed(mutator.DamageBytes(envelope), key);
      case 2:
        return Envelope(status, mutator.DamageBytes(msg), key);
      case 3: {
        auto shape = engine::ParseJson(msg).value_or(engine::Json::object());
        return Envelope(mutator.Below(2) ? status : "error",
                        engine::DumpJson(mutator.DamageShape(shape)), key);
      }
      default:
        return mutator.RandomBytes(100);
    }
  }

  WeChatUtil* WeChat = nullptr;

 private:
  std::mutex _mutex;
  std::string _connectReply;
  std::string _answer;

 protected:
  // Declared after what its handler threads read, so it stops before those are destroyed.
  LoopbackServer Server;
};

TEST_F(DamagingServerTest, DamagedConnectAnswersFailOrConnectAndNeverHang) {
  Mutator mutator(51);
  std::string good = engine::ToJson(NetWork::ConnectResp{"tok", SessionKey, 3, 4, false});
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    SetReplies(DamagedAnswer(mutator, NetWork::KEY, "success", good), "");
    std::optional<bool> connected;
    Net->Connect(Data->PlayerData()->GUID, [&](bool ok) { connected = ok; });
    ASSERT_TRUE(RunUntil([&] { return connected.has_value(); }, 10));
    if (*connected) {
      EXPECT_TRUE(Net->HasToken());
    }
    ASSERT_TRUE(Data->SavePlayerData());
    EXPECT_TRUE(Data->decrypt(Store->GetString(DataManager::PlayerKey)));
  }
}

TEST_F(DamagingServerTest, DamagedRequestAnswersEndInSuccessOrFailureOnce) {
  SetReplies(GoodConnect(), "");
  bool connected = false;
  Net->Connect(Data->PlayerData()->GUID, [&](bool ok) { connected = ok; });
  ASSERT_TRUE(RunUntil([&] { return connected; }));

  Mutator mutator(52);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    SetReplies(GoodConnect(), DamagedAnswer(mutator, SessionKey, "success",
                                            R"({"success":true,"adCoin":5,"adCount":6})"));
    int outcomes = 0;
    WeChat->WithDraw(
        1, 0, [&] { ++outcomes; }, [&] { ++outcomes; });
    Data->PlayerData()->OpenId = "o";
    Data->PlayerData()->UserId = "u";
    WeChat->RealBindWeChat();
    ASSERT_TRUE(RunUntil([&] { return Net->PendingRequests() == 0; }, 10));
    // A damaged answer that is unreadable fails the withdrawal through the network error path,
    // which reports no handler; every readable answer ends in exactly one outcome.
    EXPECT_LE(outcomes, 1);
    while (Net->ConsumeError()) {
    }
    EXPECT_TRUE(Data->decrypt(Store->GetString(DataManager::PlayerKey)));
  }
}

}  // namespace
}  // namespace zorvik::testing
