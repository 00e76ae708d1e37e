/*
 * Checks how the game server holds up against clients that speak HTTP badly or hardly at all. The
 * helpers work on raw sockets, because an HTTP library would not send half a header or a false
 * Content-Length. Each test starts its own server on a free port, misbehaves through such sockets,
 * and then has a well-behaved client connect to show that service goes on. Both ends of each
 * connection use descriptors of this process, so the limit has to be raised before many are
 * opened.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/json.h"
#include "server/server_test_support.h"

namespace zorvik::server {
namespace {

using namespace std::chrono_literals;
using testing::DecryptFromWire;
using testing::GameClient;
using testing::ServerFixture;

// Both ends of every loopback connection live in this process.
void AllowManyFiles(rlim_t wanted) {
  // Raises the soft limit up to the hard one at most and never lowers it. Results are not checked,
  // so where the hard limit is too low the test fails later, when a connection can't be opened.
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  if (limit.rlim_cur < wanted) limit.rlim_cur = std::min(wanted, limit.rlim_max);
  setrlimit(RLIMIT_NOFILE, &limit);
}

// Returns a connected descriptor that the caller must close, or -1 with nothing left open.
int OpenLoopback(int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that would end
// the test process. A failed ASSERT returns from this helper alone; the calling test runs on.
void SendAll(int fd, const std::string& text) {
  ASSERT_EQ(send(fd, text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()));
}

// Everything the server sends until it closes or `wait` passes.
std::string ReadUntilClosed(int fd, std::chrono::milliseconds wait) {
  std::string text;
  auto deadline = std::chrono::steady_clock::now() + wait;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd ready{fd, POLLIN, 0};
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // The wait is at least 1 ms: the deadline may pass between the loop test and this line, and a
    // negative timeout would make poll wait for ever.
    if (poll(&ready, 1, static_cast<int>(std::max<int64_t>(left.count(), 1))) <= 0) break;
    char buffer[4096];
    ssize_t got = recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    text.append(buffer, static_cast<size_t>(got));
  }
  return text;
}

TEST(ServerSlowClients, AThousandHalfSentHeadersDoNotDelayARealConnect) {
  constexpr int kHalfOpen = 1000;
  constexpr int kConnects = 200;
  // A thousand loopback connections take 2000 descriptors, counting both ends; 4000 leaves room
  // for the rest.
  AllowManyFiles(4 * kHalfOpen);
  ServerFixture server;
  std::vector<int> halfOpen;
  for (int i = 0; i < kHalfOpen; ++i) {
    int fd = OpenLoopback(server.Port());
    ASSERT_GE(fd, 0) << "connection " << i;
    halfOpen.push_back(fd);
    SendAll(fd, "POST /connect HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Le");
  }

  std::vector<double> milliseconds;
  for (int i = 0; i < kConnects; ++i) {
    GameClient client = server.Client();
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(client.Connect("player-" + std::to_string(i)).Succeeded()) << i;
    milliseconds.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  // With 200 samples the index is 200 * 99 / 100 = 198, the second slowest, so a single outlier
  // does not decide the result.
  double p99 = milliseconds[milliseconds.size() * 99 / 100];
  // The game gives up after 10 s; the aim is a p99 of 100 ms, with room for a busy machine.
  EXPECT_LT(p99, 250.0) << "median " << milliseconds[milliseconds.size() / 2] << " ms";

  // The slow clients were held all along, not dropped to make room.
  int stillOpen = 0;
  for (int fd : halfOpen) {
    char byte;
    // EAGAIN means open with nothing to read. A closed connection gives 0 and an early answer
    // gives 1, so neither is counted.
    if (recv(fd, &byte, 1, MSG_DONTWAIT) < 0 && errno == EAGAIN) ++stillOpen;
    close(fd);
  }
  EXPECT_EQ(stillOpen, kHalfOpen);
}

TEST(ServerSlowClients, AnImpossibleBodyLengthIsRefusedOnItsHeader) {
  ServerFixture server;
  struct Case {
    std::string Length;
    std::string Status;
  };
  for (const Case& c : {Case{"999999999999", "413"}, Case{"65537", "413"}, Case{"-1", "400"},
                        Case{"12abc", "400"}}) {
    int fd = OpenLoopback(server.Port());
    ASSERT_GE(fd, 0);
    SendAll(fd, "POST /addadcount HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + c.Length +
                    "\r\n\r\n");
    // No body follows: an answer before the server's 10 s wait for it came from the header.
    std::string answer = ReadUntilClosed(fd, 3s);
    close(fd);
    ASSERT_TRUE(answer.starts_with("HTTP/1.1 " + c.Status)) << c.Length << ": " << answer;
    // The 4 skips the blank line's "\r\n\r\n". The request carried no token, so the error comes
    // back under the fixed key.
    auto body = answer.substr(answer.find("\r\n\r\n") + 4);
    auto json = DecryptFromWire(body, ZORVIK_SERVER_KEY);
    ASSERT_TRUE(json) << c.Length;
    auto envelope = engine::FromJson<Response>(*json);
    ASSERT_TRUE(envelope);
    auto error = engine::FromJson<NetError>(envelope->msg);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorCode, kErrorBadRequest) << c.Length;
  }
  // The server carries on.
  EXPECT_TRUE(server.Client().Connect("player-1").Succeeded());
}

}  // namespace
}  // namespace zorvik::server
