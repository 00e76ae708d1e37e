/*
 * Drives HeadIcon against a loopback HTTP server that has two small images and answers 404 for
 * other names. The tests ask for "/face/a" and expect the server, the handler and the cache to see
 * "/face/a96". Requests are queued first, then engine frames run until the handlers have been
 * called, and only then are the sprites, the cache and the log compared.
 */
#include "game/services/host/head_icon.h"

#include <gtest/gtest.h>

#include <atomic>

#include "loopback_server.h"
#include "network_fixture.h"

namespace zorvik::testing {
namespace {

std::string Png(int width, int height) {
  // The explicit length of 16 keeps the embedded zero bytes, at which a plain C string would end.
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // Big-endian, highest byte first: a width of 4 is written as 0, 0, 0, 4.
  for (int value : {width, height})
    for (int shift : {24, 16, 8, 0}) png += static_cast<char>((value >> shift) & 0xFF);
  // Five bytes complete the 13-byte header after the two sizes, and four stand where its checksum
  // goes. No pixel data follows, so the sprite's size has to come from the header.
  return png + std::string(9, '\0');
}

class HeadIconTest : public NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    Icons = Managers->AddComponent<HeadIcon>();
    Server.Http.Get(R"(/face/(\w+))",
                    [this](const httplib::Request& request, httplib::Response& response) {
                      ++Downloads;
                      std::string name = request.matches[1];
                      if (name == "a96")
                        response.set_content(Png(4, 5), "image/png");
                      else if (name == "b96")
                        response.set_content(Png(8, 2), "image/png");
                      else
                        response.status = 404;
                    });
    Server.Start();
  }

  HeadIcon* Icons = nullptr;
  LoopbackServer Server;
  // Raised on the server's threads and read by the test, hence atomic.
  std::atomic<int> Downloads = 0;
};

// Both requests are made before a frame has run, so nothing is cached yet when the second one
// arrives. One download must still serve both handlers, with the same sprite.
TEST_F(HeadIconTest, ASecondRequestForTheSameAddressComesFromTheCache) {
  std::vector<engine::SpritePtr> sprites;
  auto handler = [&](const std::string& url, engine::SpritePtr sprite) {
    EXPECT_EQ(url, Server.Url("/face/a96"));
    sprites.push_back(std::move(sprite));
  };
  Icons->GetIcon(Server.Url("/face/a"), handler);
  Icons->GetIcon(Server.Url("/face/a"), handler);
  ASSERT_TRUE(RunUntil([&] { return sprites.size() == 2; }));
  EXPECT_EQ(Downloads, 1);
  EXPECT_EQ(sprites[0], sprites[1]);
  EXPECT_EQ(sprites[0]->Size, (engine::Vec2{4, 5}));
  ASSERT_NE(Icons->Cached(Server.Url("/face/a96")), nullptr);
  EXPECT_EQ(Icons->Cached(Server.Url("/face/a96"))->Texture->Bytes, Png(4, 5));
}

// The missing picture is asked for first: its 404 must not block the two requests behind it. Its
// handler is not called, so `served` holds just the other two, in the order they were asked for.
TEST_F(HeadIconTest, RequestsAreServedOneAtATimeInOrderAndFailuresAreLogged) {
  std::vector<std::string> served;
  auto handler = [&](const std::string& url, engine::SpritePtr) { served.push_back(url); };
  engine::LogCapture log;
  Icons->GetIcon(Server.Url("/face/missing"), handler);
  Icons->GetIcon(Server.Url("/face/b"), handler);
  Icons->GetIcon(Server.Url("/face/a"), handler);
  ASSERT_TRUE(RunUntil([&] { return served.size() == 2; }));
  EXPECT_EQ(served, (std::vector<std::string>{Server.Url("/face/b96"), Server.Url("/face/a96")}));
  EXPECT_TRUE(log.Contains("error:HTTP/1.1 404"));
  EXPECT_EQ(Icons->Cached(Server.Url("/face/missing96")), nullptr);
}

}  // namespace
}  // namespace zorvik::testing
