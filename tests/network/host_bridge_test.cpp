/*
 * Checks both directions of the host bridge: messages sent to a game object by name, and calls
 * from the game answered by a ScriptedHost. A sent message waits for the next Game.Step, which
 * hands it to the receiver component on the named object. The message tests therefore send first,
 * step a frame, and then compare what the Listener recorded or what was logged.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/host/host_messages.h"
#include "engine/host/scripted_host.h"
#include "engine/log.h"

namespace zorvik::testing {
namespace {

using namespace engine;

// Records the two methods it knows as "method:argument", so "Bye" without an argument becomes
// "Bye:". It returns false for an unknown method, which the sender logs, and throws on "Throw" to
// show that a failing handler does not bring down the frame.
class Listener : public Component, public HostMessageReceiver {
 public:
  std::vector<std::string> Received;
  bool OnHostMessage(std::string_view method, const std::string& argument) override {
    if (method == "Throw") throw std::runtime_error("broken handler");
    if (method != "Hello" && method != "Bye") return false;
    Received.push_back(std::string(method) + ":" + argument);
    return true;
  }
};

class HostMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Target = GameObject::Create("Managers");
    Receiver = Target->AddComponent<Listener>();
  }
  // Constructed with the fixture, so the engine already exists when SetUp creates the object.
  Engine Game;
  GameObject* Target = nullptr;
  Listener* Receiver = nullptr;
  LogCapture Log;
};

// The list is still empty after Send and filled by the first step. The second step shows that a
// delivered message is not delivered again.
TEST_F(HostMessagesTest, AMessageArrivesBetweenFramesNotInsideTheCaller) {
  HostMessages::Send("Managers", "Hello", "abc");
  EXPECT_TRUE(Receiver->Received.empty());
  Game.Step(1.0 / 60);
  EXPECT_EQ(Receiver->Received, std::vector<std::string>{"Hello:abc"});
  Game.Step(1.0 / 60);
  EXPECT_EQ(Receiver->Received.size(), 1u);
}

TEST_F(HostMessagesTest, MessagesKeepTheirOrder) {
  HostMessages::Send("Managers", "Hello", "1");
  HostMessages::Send("Managers", "Bye");
  HostMessages::Send("Managers", "Hello", "2");
  Game.Step(1.0 / 60);
  EXPECT_EQ(Receiver->Received, (std::vector<std::string>{"Hello:1", "Bye:", "Hello:2"}));
}

// Three ways to fail within one frame: no such object, a method the receiver refuses, and a
// handler that throws. The exception must end up in the log and not leave Step.
TEST_F(HostMessagesTest, UndeliverableMessagesAreLoggedAndDropped) {
  HostMessages::Send("Nobody", "Hello");
  HostMessages::Send("Managers", "Unknown");
  HostMessages::Send("Managers", "Throw");
  Game.Step(1.0 / 60);
  EXPECT_TRUE(Log.Contains("no active object named Nobody"));
  EXPECT_TRUE(Log.Contains("Managers has no method of that name"));
  EXPECT_TRUE(Log.Contains("broken handler"));
  EXPECT_TRUE(Receiver->Received.empty());
}

// An inactive object counts as absent, so the log text is the one for an unknown name.
TEST_F(HostMessagesTest, AHiddenObjectReceivesNothing) {
  Target->SetActive(false);
  HostMessages::Send("Managers", "Hello");
  Game.Step(1.0 / 60);
  EXPECT_TRUE(Receiver->Received.empty());
  EXPECT_TRUE(Log.Contains("no active object named Managers"));
}

TEST(ScriptedHostTest, RecordsEveryCallAndGivesTheAnswersSet) {
  ScriptedHost host;
  Host::Install(&host);
  host.SetAnswer("checkUpdate", true);
  host.SetAnswer("getVersion", int64_t{7});
  host.SetAnswer("getGameId", std::string("zorvik"));
  host.SetAnswerer("echo", [](const std::vector<HostValue>& args) {
    return args.empty() ? HostValue{} : args[0];
  });
  EXPECT_TRUE(Host::CallBool("checkUpdate"));
  EXPECT_EQ(Host::CallInt("getVersion"), 7);
  EXPECT_EQ(Host::CallString("getGameId"), "zorvik");
  EXPECT_EQ(Host::CallString("echo", {std::string("x")}), "x");
  // A method with no answer set gives the empty value of the type asked for: false here, "" below.
  // ClearAnswer brings "checkUpdate" back to that state.
  EXPECT_FALSE(Host::CallBool("checkAudit"));
  EXPECT_EQ(Host::CallString("auditTime"), "");
  host.ClearAnswer("checkUpdate");
  EXPECT_FALSE(Host::CallBool("checkUpdate"));
  Host::Call("levelUp", {int64_t{3}});
  Host::Call("uiEvent", {std::string("ui_main"), std::string("GetBtn")});
  Host::Call("getRedPocket", {2.5});
  // The host is a local object, so it is uninstalled before it goes out of scope.
  Host::Install(nullptr);

  // Two calls of "checkUpdate" and one each of eight other methods. Calls without an answer are
  // recorded as well.
  ASSERT_EQ(host.Calls().size(), 10u);
  EXPECT_EQ(host.CountOf("checkUpdate"), 2);
  EXPECT_EQ(HostCallText(host.CallsTo("levelUp").at(0)), "levelUp(3)");
  EXPECT_EQ(HostCallText(host.CallsTo("uiEvent").at(0)), "uiEvent(\"ui_main\", \"GetBtn\")");
  EXPECT_EQ(HostCallText(host.CallsTo("getRedPocket").at(0)), "getRedPocket(2.5)");
  EXPECT_EQ(Host::CallInt("getVersion"), 0) << "the null host is back";
}

// Deliver addresses the object named in Receiver and needs no Install, but like Send it takes
// effect only in the next step.
TEST_F(HostMessagesTest, ScriptedHostDeliversCallbacksOnCommand) {
  ScriptedHost host;
  host.Receiver = "Managers";
  host.Deliver("Hello", "{\"a\":1}");
  Game.Step(1.0 / 60);
  EXPECT_EQ(Receiver->Received, std::vector<std::string>{"Hello:{\"a\":1}"});
}

}  // namespace
}  // namespace zorvik::testing
