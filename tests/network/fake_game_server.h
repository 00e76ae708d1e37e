#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "game/services/network/net_work.h"
#include "loopback_server.h"
#include "network_fixture.h"

namespace zorvik::testing {

// A stand-in for the game server on loopback: "connect" opens a session under SessionKey, every
// other id is recorded with its decrypted body and answered as set for it (success with "{}"
// unless told otherwise).
class FakeGameServer {
 public:
  static constexpr const char* SessionKey = "fedcba9876543210";

  struct Call {
    std::string Id;
    std::string Body;
  };
  struct Reply {
    int Status = 200;
    std::string Body;
  };

  FakeGameServer() {
    Server.Http.Post(
        R"(/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
          std::string id = request.matches[1];
          if (id == "connect") {
            response.set_content(
                Envelope("success",
                         engine::ToJson(NetWork::ConnectResp{"tok", SessionKey, 0, 0, false}),
                         NetWork::KEY),
                "text/plain");
            return;
          }
          std::lock_guard lock(_mutex);
          _calls.push_back({id, Cryption(SessionKey).TryDecrypt(request.body).value_or("?")});
          auto found = _replies.find(id);
          Reply reply = found != _replies.end() ? found->second
                                                : Reply{200, Envelope("success", "{}", SessionKey)};
          response.status = reply.Status;
          response.set_content(reply.Body, "text/plain");
        });
    Server.Start();
  }

  std::string Url() const { return Server.Url("/"); }
  void Answer(const std::string& id, const std::string& status, const std::string& msg,
              int httpStatus = 200) {
    std::lock_guard lock(_mutex);
    _replies[id] = {httpStatus, Envelope(status, msg, SessionKey)};
  }
  std::vector<Call> Calls() {
    std::lock_guard lock(_mutex);
    return _calls;
  }

  LoopbackServer Server;

 private:
  std::mutex _mutex;
  std::vector<Call> _calls;
  std::map<std::string, Reply> _replies;
};

// The network fixture connected to a FakeGameServer, with the records loaded.
class ConnectedTest : public NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    Data->Init();
    Net->Url = Fake.Url();
    bool connected = false;
    Net->Connect(Data->PlayerData()->GUID, [&](bool ok) { connected = ok; });
    ASSERT_TRUE(RunUntil([&] { return connected; }));
  }
  // Waits until the fake server has seen `count` calls.
  bool WaitForCalls(size_t count) {
    return RunUntil([&] { return Fake.Calls().size() >= count; });
  }
  // Lets answers already on their way arrive and be handled.
  void Settle() {
    RunUntil([&] { return Net->PendingRequests() == 0; });
  }
  std::string Toast(const std::string& key) const {
    return "toast:" + LocalizationManager::GetStringOf(key);
  }

  FakeGameServer Fake;
};

}  // namespace zorvik::testing
