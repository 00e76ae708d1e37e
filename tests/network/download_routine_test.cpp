/*
 * Runs the download and form-post routines against a loopback server and checks which of their two
 * callbacks fires, what is logged and what arrives at the server. A component starts the routine,
 * frames are run until a callback has filled in an Outcome, and the test then compares it. A
 * routine lives only as long as the object it was started on, which the last test uses to abort a
 * download.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/http/http_client.h"
#include "game/services/network/net_work.h"
#include "loopback_server.h"
#include "network_fixture.h"

namespace zorvik::testing {
namespace {

// Adds nothing of its own; it gives the tests a concrete component on which to call StartRoutine.
class RoutineRunner : public engine::Component {};

class DownloadRoutineTest : public NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    Runner = Managers->AddComponent<RoutineRunner>();
    Server.Http.Get("/version", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(R"({"Version":3})", "application/json");
    });
    Server.Http.Get("/nocontent", [](const httplib::Request&, httplib::Response& response) {
      response.status = 204;
    });
    Server.Http.Get("/accepted", [](const httplib::Request&, httplib::Response& response) {
      response.status = 202;
      response.set_content("later", "text/plain");
    });
    Server.Http.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
      response.status = 404;
      response.set_content("no", "text/plain");
    });
    Server.Http.Get("/empty", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("", "text/plain");
    });
    // Echoes the content type and the raw body, joined by a bar, so that one string comparison
    // covers both.
    Server.Http.Post("/form", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(request.get_header_value("Content-Type") + "|" + request.body,
                           "text/plain");
    });
    Server.Start();
  }

  struct Outcome {
    // Optional, so that a success call with an empty text differs from no call at all.
    std::optional<std::string> text;
    bool failed = false;
    bool Done() const { return text || failed; }
  };

  Outcome Get(const std::string& url) {
    // The callbacks share ownership of the outcome, so they still write to live memory if the wait
    // runs out and this method has returned.
    auto outcome = std::make_shared<Outcome>();
    Runner->StartRoutine(NetWork::Request(
        url, [outcome](const std::string& text) { outcome->text = text; },
        [outcome] { outcome->failed = true; }));
    // A non-fatal check, because fatal ones cannot be used in a function that returns a value.
    // After a timeout the outcome comes back with neither field set.
    EXPECT_TRUE(RunUntil([&] { return outcome->Done(); }));
    return *outcome;
  }

  LoopbackServer Server;
  RoutineRunner* Runner = nullptr;
};

TEST_F(DownloadRoutineTest, AWholeTextOf200IsHandedOverAndLogged) {
  engine::LogCapture log;
  auto outcome = Get(Server.Url("/version"));
  EXPECT_EQ(outcome.text, R"({"Version":3})");
  EXPECT_FALSE(outcome.failed);
  EXPECT_TRUE(log.Contains(R"(downloadHandler.text:{"Version":3})"));
}

TEST_F(DownloadRoutineTest, EverythingButANonEmpty200CallsTheErrorAction) {
  struct Case {
    std::string url;
    std::string flags;
    std::string code;
  };
  // The flags alone do not decide the result: 204, 202 and an empty 200 count as no error, yet
  // each must fail. Only 404 sets the HTTP flag, and the port nobody listens on sets the network
  // flag with code 0.
  const Case cases[] = {
      {Server.Url("/nocontent"), "isHttpError:False,isNetworkError:False", "responseCode:204,"},
      {Server.Url("/accepted"), "isHttpError:False,isNetworkError:False", "responseCode:202,"},
      {Server.Url("/missing"), "isHttpError:True,isNetworkError:False", "responseCode:404,"},
      {Server.Url("/empty"), "isHttpError:False,isNetworkError:False", "responseCode:200,"},
      {"http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/version",
       "isHttpError:False,isNetworkError:True", "responseCode:0,error:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    // A new capture for each case keeps lines of an earlier case from satisfying the checks.
    engine::LogCapture log;
    auto outcome = Get(c.url);
    EXPECT_TRUE(outcome.failed);
    EXPECT_FALSE(outcome.text);
    EXPECT_TRUE(log.Contains(c.flags));
    EXPECT_TRUE(log.Contains(c.code));
  }
}

TEST_F(DownloadRoutineTest, TheFormIsPostedInKeyOrder) {
  EXPECT_EQ(NetWork::FormBody({{"b", "2"}, {"a", "1"}}), "a=1&b=2");
  EXPECT_EQ(NetWork::FormBody({}), "");
  auto outcome = std::make_shared<Outcome>();
  Runner->StartRoutine(NetWork::Post(
      Server.Url("/form"), [outcome](const std::string& text) { outcome->text = text; },
      [outcome] { outcome->failed = true; }, {{"b", "2"}, {"a", "1"}, {"c", "x y"}}));
  ASSERT_TRUE(RunUntil([&] { return outcome->Done(); }));
  // Keys given as b, a, c arrive as a, b, c, and the space in "x y" is sent as a plus sign.
  EXPECT_EQ(outcome->text, "application/x-www-form-urlencoded; charset=UTF-8|a=1&b=2&c=x+y");
}

TEST_F(DownloadRoutineTest, FormNamesAndValuesArriveIntactWhateverTheyHold) {
  Server.Http.Post("/fields", [](const httplib::Request& request, httplib::Response& response) {
    httplib::Params fields;
    // Decoding with the HTTP library's own parser tests the encoding against independent code. Its
    // fields come out sorted by name, like the map below, so the two joined strings can be
    // compared directly.
    httplib::detail::parse_query_text(request.body, fields);
    std::string echo;
    for (const auto& [name, value] : fields) echo += "[" + name + "]=[" + value + "]";
    response.set_content(echo, "text/plain");
  });
  // The names and values hold the form's own separators, a literal plus, a text that already looks
  // like an escape, non-ASCII characters and an empty value.
  const std::map<std::string, std::string> form = {
      {"a&b", "1=2&c=3"}, {"plus", "1+1 %20"}, {"text", "提现 ok?#/"}, {"empty", ""}};
  EXPECT_EQ(NetWork::FormBody({{"k", "a&b=c"}}), "k=a%26b%3Dc");
  auto outcome = std::make_shared<Outcome>();
  Runner->StartRoutine(NetWork::Post(
      Server.Url("/fields"), [outcome](const std::string& text) { outcome->text = text; },
      [outcome] { outcome->failed = true; }, form));
  ASSERT_TRUE(RunUntil([&] { return outcome->Done(); }));
  std::string expected;
  for (const auto& [name, value] : form) expected += "[" + name + "]=[" + value + "]";
  EXPECT_EQ(outcome->text, expected);
}

TEST_F(DownloadRoutineTest, ARoutineStoppedWithItsObjectAbortsTheDownload) {
  Server.Http.Get("/never", [this](const httplib::Request&, httplib::Response& response) {
    // The handler waits here until Release is called, which keeps the download open while its
    // owner is destroyed.
    std::unique_lock lock(Server.HoldMutex());
    Server.Hold(lock);
    response.set_content("late", "text/plain");
  });
  auto* holder = engine::GameObject::Create("holder");
  auto* runner = holder->AddComponent<RoutineRunner>();
  bool called = false;
  runner->StartRoutine(NetWork::Request(
      Server.Url("/never"), [&](const std::string&) { called = true; }, [&] { called = true; }));
  // A few frames let the request get under way, so that the count taken next includes it.
  RunFrames(3);
  size_t inFlight = engine::HttpClient::InFlight();
  engine::Destroy(holder);
  RunFrames(1);
  // Measured against the count just before, so other open requests do not disturb the check.
  EXPECT_EQ(engine::HttpClient::InFlight(), inFlight - 1);
  // Lets the handler finish and send its late answer; the five frames after it would give a
  // callback the chance to fire wrongly.
  Server.Release();
  RunFrames(5);
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace zorvik::testing
