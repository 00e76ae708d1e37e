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
