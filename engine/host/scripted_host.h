#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/host_cover.h"
#include "engine/host_bridge.h"

namespace zorvik::engine {

struct HostCall {
  std::string Method;
  std::vector<HostValue> Args;
};

// The text form of a boxed value: nothing as "null", texts quoted, e.g. playVideoAd(1).
std::string HostValueText(const HostValue& value);
std::string HostCallText(const HostCall& call);

// A host whose every answer a test or a script sets, that records every call with its
// arguments, and that sends its callbacks only when told to.
class ScriptedHost : public HostBridge {
 public:
  using Answerer = std::function<HostValue(const std::vector<HostValue>& args)>;

  HostValue Call(std::string_view method, const std::vector<HostValue>& args) override;

  // A method without an answer answers nothing (false, 0 or "" to the typed calls).
  void SetAnswer(std::string method, HostValue answer);
  void SetAnswerer(std::string method, Answerer answerer);
  void ClearAnswer(std::string_view method);

  const std::vector<HostCall>& Calls() const { return _calls; }
  std::vector<HostCall> CallsTo(std::string_view method) const;
  int CountOf(std::string_view method) const;
  void ClearCalls() { _calls.clear(); }

  // The scene object the host's callbacks are addressed to.
  std::string Receiver;
  // Sends a callback to Receiver; it arrives between frames, like a real host's.
  void Deliver(std::string method, std::string argument = "");

  // A rewarded video or a full-screen advert the game asked for covers the app until its
  // callback is delivered.
  bool CoversApp() const override { return _cover.Covers(); }

 private:
  std::vector<HostCall> _calls;
  HostCover _cover;
  std::map<std::string, Answerer, std::less<>> _answers;
};

}  // namespace zorvik::engine
