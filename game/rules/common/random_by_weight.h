#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/crypto.h"
#include "engine/log.h"
#include "game/rules/common/singleton_behaviour.h"

namespace zorvik {

// An item that can be drawn by weight (table rows such as the roulette slots).
class IRandomWeight {
 public:
  virtual ~IRandomWeight() = default;
  virtual int32_t Weight() const = 0;
};

// Draws items with a chance of weight / total weight. Each draw uses a generator freshly seeded
// from the cryptographic source, so draws cannot be predicted from earlier ones.
template <class T>
class RandomByWeight {
 public:
  explicit RandomByWeight(std::vector<T*> items) : _items(std::move(items)) {
    for (T* item : _items)
      if (item) _totalWeight += item->Weight();
  }

  T* Random() const {
    std::mt19937 generator(static_cast<uint32_t>(GetRandomSeed()));
    if (_totalWeight > 0) {
      int64_t r = static_cast<int64_t>(generator() % static_cast<uint64_t>(_totalWeight));
      for (T* item : _items) {
        if (!item) continue;
        if (r < item->Weight()) return item;
        r -= item->Weight();
      }
    }
    std::string name = TypeFullName<T>();
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    engine::Log::Error("权重随机配置有问题，请检查:" + name);
    return _items.empty() ? nullptr : _items.front();
  }

  static int32_t GetRandomSeed() { return engine::crypto::RandomInt32(); }

 private:
  int64_t _totalWeight = 0;
  std::vector<T*> _items;
};

}  // namespace zorvik
