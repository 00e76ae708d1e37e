/*
 * Routes calls made by method name to the installed host and converts the boxed result to the type
 * the caller wants. The typed calls all go through Call, test which alternative the variant holds,
 * and fall back to false, 0 or an empty string. The installed pointer is shared by the whole
 * program, so a host must stay alive until another, or null, is installed.
 */
#include "engine/host_bridge.h"

namespace zorvik::engine {

namespace {
NullHost g_nullHost;
HostBridge* g_host = nullptr;
}  // namespace

void Host::Install(HostBridge* host) {
  g_host = host;
}

HostBridge& Host::Current() {
  return g_host ? *g_host : g_nullHost;
}

HostValue Host::Call(std::string_view method, const std::vector<HostValue>& args) {
  return Current().Call(method, args);
}

bool Host::CallBool(std::string_view method, const std::vector<HostValue>& args) {
  HostValue value = Call(method, args);
  if (auto* b = std::get_if<bool>(&value)) return *b;
  if (auto* i = std::get_if<int64_t>(&value)) return *i != 0;
  // The match is exact: "True" or "yes" counts as false.
  if (auto* s = std::get_if<std::string>(&value)) return *s == "true" || *s == "1";
  return false;
}

int64_t Host::CallInt(std::string_view method, const std::vector<HostValue>& args) {
  HostValue value = Call(method, args);
  if (auto* i = std::get_if<int64_t>(&value)) return *i;
  // The cast drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
  if (auto* d = std::get_if<double>(&value)) return static_cast<int64_t>(*d);
  if (auto* b = std::get_if<bool>(&value)) return *b ? 1 : 0;
  if (auto* s = std::get_if<std::string>(&value)) {
    // stoll throws when the text starts with no number or the number does not fit, and both become
    // 0. Text after a number is ignored: "12ab" gives 12.
    try {
      return std::stoll(*s);
    } catch (...) {
      return 0;
    }
  }
  return 0;
}

std::string Host::CallString(std::string_view method, const std::vector<HostValue>& args) {
  HostValue value = Call(method, args);
  if (auto* s = std::get_if<std::string>(&value)) return *s;
  if (auto* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
  if (auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  return {};
}

}  // namespace zorvik::engine
