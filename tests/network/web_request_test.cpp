/*
 * Exercises the web request class against a local HTTP server, along with the address check and
 * the picture size decoder it goes with. A request is created, given its headers and limits, sent,
 * and then polled until done; only after that are its text, texture and error flags read. The
 * tests keep two kinds of failure apart: an HTTP error has a status and a body from the server,
 * while a network error covers transport faults, answers over the size limit and pictures that
 * cannot be decoded.
 */
#include "engine/http/web_request.h"

#include <gtest/gtest.h>

#include "engine/http/http_client.h"
#include "http_test_support.h"
#include "loopback_server.h"

namespace zorvik::testing {
namespace {

using engine::WebRequest;

// The smallest header a PNG decoder reads the size from: signature and IHDR of 3 x 2 pixels.
std::string PngHeader() {
  // The length is given because the literal contains zero bytes, at which a plain C string would
  // end. It counts 8 bytes of signature, 4 of chunk length, 4 of chunk name and 13 of header data,
  // 29 in all; the four zeros added below fill the checksum's place.
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x03\0\0\0\x02\x08\x06\0\0\0", 29);
  return png + std::string(4, '\0');
}

class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Server.Http.Get("/text", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("你好, zorvik", "text/plain; charset=utf-8");
    });
    // Sends back token, content type and body joined by bars, so a test can check what arrived
    // with one string comparison.
    Server.Http.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(request.get_header_value("token") + "|" +
                               request.get_header_value("Content-Type") + "|" + request.body,
                           "text/plain");
    });
    Server.Http.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
      response.status = 404;
      response.set_content("nothing here", "text/plain");
    });
    // Holds its answer back, so a request to this route stays in flight long enough to time out or
    // be aborted.
    Server.Http.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
      std::unique_lock lock(Server.HoldMutex());
      Server.Hold(lock);
      response.set_content("late", "text/plain");
    });
    Server.Http.Get("/picture", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(PngHeader(), "image/png");
    });
    Server.Http.Get("/big", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string(4096, 'x'), "text/plain");
    });
    Server.Start();
  }

  LoopbackServer Server;
};

TEST_F(WebRequestTest, GetReadsTheWholeText) {
  auto request = WebRequest::Get(Server.Url("/text"));
  request->Send();
  ASSERT_TRUE(PollUntilDone(*request));
  EXPECT_FALSE(request->IsNetworkError());
  EXPECT_FALSE(request->IsHttpError());
  EXPECT_EQ(request->ResponseCode(), 200);
  EXPECT_EQ(request->Text(), "你好, zorvik");
  EXPECT_EQ(request->Error(), "");
}

TEST_F(WebRequestTest, PostSendsTheRawBodyAndHeaders) {
  // The body has a zero byte before the final x; the explicit length of 8 keeps it, and the echo
  // shows that it is sent whole.
  const std::string body("a=1&b=\0x", 8);
  auto request = WebRequest::Post(Server.Url("/echo"), body);
  request->SetRequestHeader("Content-Type", "application/json;charset=utf-8");
  request->SetRequestHeader("token", "first");
  // Setting a header again replaces its value: the echo must contain "abc" and no "first".
  request->SetRequestHeader("token", "abc");
  request->Send();
  ASSERT_TRUE(PollUntilDone(*request));
  EXPECT_EQ(request->Text(), "abc|application/json;charset=utf-8|" + body);
}

TEST_F(WebRequestTest, EmptyPostCarriesNoBody) {
  auto request = WebRequest::Post(Server.Url("/echo"), "");
  request->SetRequestHeader("token", "t");
  request->Send();
  ASSERT_TRUE(PollUntilDone(*request));
  EXPECT_EQ(request->ResponseCode(), 200);
  // Only the two ends are compared, which leaves the content type of an empty post open.
  EXPECT_TRUE(request->Text().starts_with("t|"));
  EXPECT_TRUE(request->Text().ends_with("|"));
}

// The body of an error reply stays readable, and Error() is filled as well, unlike after a good
// reply.
TEST_F(WebRequestTest, AnErrorStatusIsAnHttpErrorWithItsBody) {
  auto request = WebRequest::Get(Server.Url("/missing"));
  request->Send();
  ASSERT_TRUE(PollUntilDone(*request));
  EXPECT_TRUE(request->IsHttpError());
  EXPECT_FALSE(request->IsNetworkError());
  EXPECT_EQ(request->ResponseCode(), 404);
  EXPECT_EQ(request->Text(), "nothing here");
  EXPECT_NE(request->Error(), "");
}

TEST_F(WebRequestTest, TransportFailuresAreNetworkErrors) {
  struct Case {
    const char* what;
    std::string url;
    int timeout;
  };
  // Only the slow route gets a time-out of 1. The last three addresses cannot be fetched over HTTP
  // at all, yet they must finish through the same polling and report the same kind of error as a
  // refused connection.
  const Case cases[] = {
      {"nobody listening", "http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/", 0},
      {"slower than the time-out", Server.Url("/slow"), 1},
      {"not an http address", "file:///etc/hostname", 0},
      {"no address at all", "", 0},
      {"no scheme", "127.0.0.1:1/", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto request = WebRequest::Get(c.url);
    request->Timeout = c.timeout;
    request->Send();
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_FALSE(request->IsHttpError());
    EXPECT_NE(request->Error(), "");
    EXPECT_EQ(request->Text(), "");
  }
}

TEST_F(WebRequestTest, AnAnswerLongerThanTheLimitFails) {
  auto request = WebRequest::Get(Server.Url("/big"));
  // The route answers with 4096 bytes, well over this limit. The failure counts as a network error
  // although the server replied, and its message names the limit.
  request->MaxResponseBytes = 1000;
  request->Send();
  ASSERT_TRUE(PollUntilDone(*request));
  EXPECT_TRUE(request->IsNetworkError());
  EXPECT_NE(request->Error().find("1000"), std::string::npos);
}

TEST_F(WebRequestTest, TextureDownloadReadsThePictureSize) {
  auto request = WebRequest::GetTexture(Server.Url("/picture"));
  request->Send();
  ASSERT_TRUE(PollUntilDone(*request));
  ASSERT_FALSE(request->IsNetworkError()) << request->Error();
  ASSERT_NE(request->Texture(), nullptr);
  EXPECT_EQ(request->Texture()->Width, 3);
  EXPECT_EQ(request->Texture()->Height, 2);
  // The texture keeps the downloaded bytes unchanged beside the decoded size.
  EXPECT_EQ(request->Texture()->Bytes, PngHeader());
}

// The transfer itself succeeds here; it is the decoding of plain text that turns the request into
// a network error without a texture.
TEST_F(WebRequestTest, TextureDownloadOfNoPictureFails) {
  auto request = WebRequest::GetTexture(Server.Url("/text"));
  request->Send();
  ASSERT_TRUE(PollUntilDone(*request));
  EXPECT_TRUE(request->IsNetworkError());
  EXPECT_EQ(request->Texture(), nullptr);
}

TEST_F(WebRequestTest, DestroyingOrAbortingARequestInFlightStopsIt) {
  // Counts are compared with this starting value, so transfers left over from elsewhere do not
  // disturb the test.
  size_t before = engine::HttpClient::InFlight();
  auto dropped = WebRequest::Get(Server.Url("/slow"));
  dropped->Send();
  auto aborted = WebRequest::Get(Server.Url("/slow"));
  aborted->Send();
  engine::HttpClient::Poll();
  EXPECT_EQ(engine::HttpClient::InFlight(), before + 2);
  // Destroying the object and calling Abort must both take the transfer out of the count. The
  // aborted request still exists, so it can be asked for its state: done, with a network error.
  dropped.reset();
  aborted->Abort();
  EXPECT_EQ(engine::HttpClient::InFlight(), before);
  EXPECT_TRUE(aborted->IsDone());
  EXPECT_TRUE(aborted->IsNetworkError());
  // Lets the held answers go, to show that a late reply does not change the state of an aborted
  // request.
  Server.Release();
  engine::HttpClient::Poll();
  EXPECT_TRUE(aborted->IsNetworkError());
}

TEST_F(WebRequestTest, SendingTwiceStartsOneTransfer) {
  auto request = WebRequest::Get(Server.Url("/text"));
  request->Send();
  // Taken after the first Send, so an equal count after the second one means that no further
  // transfer began.
  size_t inFlight = engine::HttpClient::InFlight();
  request->Send();
  EXPECT_EQ(engine::HttpClient::InFlight(), inFlight);
  ASSERT_TRUE(PollUntilDone(*request));
  EXPECT_EQ(request->Text(), "你好, zorvik");
}

TEST(WebAddressTest, OnlyHttpAndHttpsAddressesAreFetched) {
  for (const char* url : {"http://a", "https://a/b?c", "HTTP://A"})
    EXPECT_TRUE(engine::IsWebAddress(url)) << url;
  for (const char* url :
       {"", "http://", "ftp://a", "file:///etc/hostname", "javascript:x", "a.com"})
    EXPECT_FALSE(engine::IsWebAddress(url)) << url;
}

TEST(TextureTest, DecodesTheSizeOfEachKnownFormat) {
  // Explicit lengths again keep the zero bytes. Width and height differ in each sample, so a
  // decoder that swapped them would fail.
  std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x11\x08\x00\x20\x00\x40", 17);
  std::string gif("GIF89a\x05\x00\x07\x00", 10);
  struct Case {
    std::string bytes;
    int width, height;
  };
  const Case cases[] = {{PngHeader(), 3, 2}, {jpeg, 64, 32}, {gif, 5, 7}};
  for (const auto& c : cases) {
    auto texture = engine::DecodeTexture(c.bytes);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width, c.width);
    EXPECT_EQ(texture->Height, c.height);
  }
  // The bad inputs include a bare GIF signature and a PNG header cut at 20 of its 33 bytes, after
  // the width but before the height; such short data must give no texture.
  for (std::string bad : {std::string(), std::string("GIF89a"), std::string("\xFF\xD8\xFF", 3),
                          PngHeader().substr(0, 20), std::string("<html>")})
    EXPECT_FALSE(engine::DecodeTexture(bad)) << bad;
}

}  // namespace
}  // namespace zorvik::testing
