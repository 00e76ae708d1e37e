#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/guarded_call.h"

namespace zorvik::engine {

// A list of listeners called in the order they were added. Listeners are removed by the id
// AddListener returned (functions cannot be compared), or all at once.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  int AddListener(Listener listener) {
    int id = ++_lastId;
    _listeners.push_back(std::make_shared<Entry>(Entry{id, std::move(listener)}));
    return id;
  }
  void RemoveListener(int id) {
    std::erase_if(_listeners, [&](const auto& entry) {
      if (entry->id != id) return false;
      entry->removed = true;
      return true;
    });
  }
  void RemoveAllListeners() {
    for (auto& entry : _listeners) entry->removed = true;
    _listeners.clear();
  }
  int ListenerCount() const { return static_cast<int>(_listeners.size()); }

  // A listener removed by an earlier one during the same call does not run; one added during
  // the call runs from the next call on. A listener that throws is logged and the rest still run.
  void Invoke(Args... args) {
    auto listeners = _listeners;
    for (auto& entry : listeners) {
      if (entry->removed || !entry->listener) continue;
      GuardedCall("event listener", [&] { entry->listener(args...); });
    }
  }

 private:
  struct Entry {
    int id = 0;
    Listener listener;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> _listeners;
  int _lastId = 0;
};

}  // namespace zorvik::engine
