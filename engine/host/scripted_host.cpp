/*
 * Plays the host application from prepared answers. Call records the call, tells the cover about
 * it and then runs the answerer stored for the method; a fixed answer is stored as an answerer
 * that ignores its arguments, so both kinds share one path. Deliver works in the other direction,
 * from host to game, and is what ends a cover.
 */
#include "engine/host/scripted_host.h"

#include <fmt/format.h>

#include "engine/host/host_messages.h"

namespace zorvik::engine {

std::string HostValueText(const HostValue& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const { return fmt::format("{}", d); }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
  };
  return std::visit(Visitor{}, value);
}

std::string HostCallText(const HostCall& call) {
  std::string text = call.Method + "(";
  for (size_t i = 0; i < call.Args.size(); ++i)
    text += (i ? ", " : "") + HostValueText(call.Args[i]);
  return text + ")";
}

HostValue ScriptedHost::Call(std::string_view method, const std::vector<HostValue>& args) {
  // Recorded before the answerer runs, so an answerer that looks at Calls() finds its own call
  // last.
  _calls.push_back({std::string(method), args});
  _cover.Called(method);
  auto found = _answers.find(method);
  if (found == _answers.end()) return {};
  return found->second(args);
}

void ScriptedHost::SetAnswer(std::string method, HostValue answer) {
  _answers[std::move(method)] = [answer = std::move(answer)](const auto&) { return answer; };
}

void ScriptedHost::SetAnswerer(std::string method, Answerer answerer) {
  _answers[std::move(method)] = std::move(answerer);
}

void ScriptedHost::ClearAnswer(std::string_view method) {
  if (auto found = _answers.find(method); found != _answers.end()) _answers.erase(found);
}

std::vector<HostCall> ScriptedHost::CallsTo(std::string_view method) const {
  std::vector<HostCall> found;
  for (const auto& call : _calls)
    if (call.Method == method) found.push_back(call);
  return found;
}

int ScriptedHost::CountOf(std::string_view method) const {
  return static_cast<int>(CallsTo(method).size());
}

void ScriptedHost::Deliver(std::string method, std::string argument) {
  // Comes before the send because method is moved from there. The cover thus ends at once, while
  // the message itself waits in the queue for the next frame.
  _cover.Answered(method);
  HostMessages::Send(Receiver, std::move(method), std::move(argument));
}

}  // namespace zorvik::engine
