#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zorvik::engine {

// A boxed argument or result of a host call.
using HostValue = std::variant<std::monostate, bool, int64_t, double, std::string>;

// The application that hosts the game (ads, login, analytics, store version): called by
// method name with boxed arguments.
class HostBridge {
 public:
  virtual ~HostBridge() = default;
  virtual HostValue Call(std::string_view method, const std::vector<HostValue>& args) = 0;
  // True while the host's own screen is over the app (a rewarded video, a full-screen advert).
  // A phone leaves the app standing still then, as in the background: game time stops while
  // the clock on the wall goes on.
  virtual bool CoversApp() const { return false; }
};

// A host that answers every call with nothing.
class NullHost : public HostBridge {
 public:
  HostValue Call(std::string_view, const std::vector<HostValue>&) override { return {}; }
};

class Host {
 public:
  static void Install(HostBridge* host);  // not owned; null goes back to the null host
  static HostBridge& Current();
  static HostValue Call(std::string_view method, const std::vector<HostValue>& args = {});
  static bool CallBool(std::string_view method, const std::vector<HostValue>& args = {});
  static int64_t CallInt(std::string_view method, const std::vector<HostValue>& args = {});
  static std::string CallString(std::string_view method, const std::vector<HostValue>& args = {});
};

}  // namespace zorvik::engine
