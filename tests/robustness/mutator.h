#pragma once

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/json.h"

namespace zorvik::testing {

// Damages texts and JSON documents from a fixed seed, so every failure repeats: byte damage
// (flips, cuts, inserts, repeats) and shape damage (a member of the wrong type, a huge or
// negative number, deep nesting, a huge array, a missing member).
class Mutator {
 public:
  explicit Mutator(uint32_t seed) : _random(seed) {}

  size_t Below(size_t bound) {
    return bound == 0 ? 0 : std::uniform_int_distribution<size_t>(0, bound - 1)(_random);
  }

  std::string RandomBytes(size_t maxLength) {
    std::string text(Below(maxLength + 1), '\0');
    for (char& byte : text) byte = static_cast<char>(Below(256));
    return text;
  }

  // One to four byte-level edits of `text`.
  std::string DamageBytes(std::string text) {
    size_t edits = 1 + Below(4);
    for (size_t edit = 0; edit < edits; ++edit) {
      size_t at = Below(text.size() + 1);
      switch (Below(6)) {
        case 0:
          if (at < text.size()) text[at] = static_cast<char>(text[at] ^ (1 << Below(8)));
          break;
        case 1:
          text.resize(at);
          break;
        case 2:
          text.insert(at, RandomBytes(8));
          break;
        case 3:
          text.erase(at, Below(16));
          break;
        case 4:
          text.insert(at, text.substr(Below(text.size() + 1), Below(32)));
          break;
        default:
          text.insert(at, 1, "{}[],:\"\\0-e."[Below(12)]);
          break;
      }
    }
    return text;
  }

  // A value of the kinds that break readers: wrong types, extremes, depth and size.
  engine::Json Hostile() {
    switch (Below(14)) {
      case 0:
        return "text";
      case 1:
        return -1;
      case 2:
        return 0;
      case 3:
        return 1e300;
      case 4:
        return -1e300;
      case 5:
        return std::numeric_limits<int64_t>::min();
      case 6:
        return std::numeric_limits<uint64_t>::max();
      case 7:
        return 2147483648LL;
      case 8:
        return true;
      case 9:
        return nullptr;
      case 10:
        return engine::Json::object();
      case 11:
        return engine::Json::array({engine::Json::object({{"x", -7}})});
      case 12: {
        engine::Json array = engine::Json::array();
        size_t count = 1000 + Below(50000);
        for (size_t index = 0; index < count; ++index) array.push_back(static_cast<int>(index));
        return array;
      }
      default: {
        engine::Json deep = engine::Json::array();
        for (size_t level = 0; level < 200 + Below(300); ++level)
          deep = engine::Json::array({std::move(deep)});
        return deep;
      }
    }
  }

  // One to three shape edits at random places of `json`.
  engine::Json DamageShape(engine::Json json) {
    size_t edits = 1 + Below(3);
    for (size_t edit = 0; edit < edits; ++edit) {
      std::vector<engine::Json*> nodes;
      Collect(json, nodes);
      engine::Json* node = nodes[Below(nodes.size())];
      if (node->is_object() && !node->empty() && Below(3) == 0) {
        auto member = node->begin();
        std::advance(member, static_cast<long>(Below(node->size())));
        node->erase(member);
      } else {
        *node = Hostile();
      }
    }
    return json;
  }

  // A text nested `depth` arrays deep, too deep for any recursive reader.
  static std::string DeepText(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
  }

 private:
  static void Collect(engine::Json& json, std::vector<engine::Json*>& nodes) {
    nodes.push_back(&json);
    if (json.is_structured() && json.size() < 500)
      for (auto& element : json) Collect(element, nodes);
  }

  std::mt19937 _random;
};

}  // namespace zorvik::testing
