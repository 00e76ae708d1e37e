/*
 * Defines the sample structs and a maker that fills them from one random generator. Record calls
 * the smaller helpers, which call Pick, so the draws form a single sequence. Adding, removing or
 * moving a draw changes the samples that follow it. A seed repeats its samples with the same
 * standard library, as the standard leaves the distribution's algorithm open.
 */
#pragma once

// Records of every member kind the mapper knows, filled at random from a seed, to hold the
// direct writer and reader against the document path.

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/json.h"

namespace zorvik::engine::json_samples {

// The signed 8-bit base makes -129 and 128 the first values out of range, and Low gives a negative
// one to write and read.
enum class ESampleKind : int8_t { Low = -3, High = 100 };

struct SampleLeaf {
  int32_t Id = 0;
  std::string Text;
  float Ratio = 0;
  std::optional<bool> Flag;
  // The order counts: the rows test expects Id at bit 0 and Flag at bit 3, and braced initialisers
  // such as the one in Leaf() follow the member order.
  ZORVIK_FIELDS(Id, Text, Ratio, Flag)
};

struct SampleRecord {
  bool On = false;
  int8_t Tiny = 0;
  uint16_t Short = 0;
  int32_t Int = 0;
  uint32_t UInt = 0;
  int64_t Long = 0;
  uint64_t ULong = 0;
  float Single = 0;
  double Double = 0;
  std::string Text;
  // Starts at 0, which is neither Low nor High, so an unread Kind can be told from both.
  ESampleKind Kind{};
  std::vector<int32_t> Numbers;
  std::vector<bool> Bits;
  std::vector<std::vector<float>> Grid;
  std::vector<SampleLeaf> Leaves;
  std::optional<int32_t> MaybeInt;
  std::optional<SampleLeaf> MaybeLeaf;
  std::optional<std::vector<std::string>> MaybeTexts;
  std::map<std::string, int32_t> Counts;
  // JSON keys are strings, so these int keys are converted on the way, and different spellings may
  // meet in one entry.
  std::map<int, SampleLeaf> ById;
  std::map<std::string, std::vector<double>> Series;
  SampleLeaf Leaf;
  Json Extra;
  std::vector<Json> Extras;
  // A member added above must be listed here too, or the comparisons will not cover it.
  ZORVIK_FIELDS(On, Tiny, Short, Int, UInt, Long, ULong, Single, Double, Text, Kind, Numbers, Bits,
                Grid, Leaves, MaybeInt, MaybeLeaf, MaybeTexts, Counts, ById, Series, Leaf, Extra,
                Extras)
};

class SampleMaker {
 public:
  // With `badUtf8`, texts also get bytes that are not UTF-8, which writing replaces.
  SampleMaker(uint32_t seed, bool badUtf8) : _random(seed), _badUtf8(badUtf8) {}

  SampleRecord Record() {
    SampleRecord record;
    record.On = Chance();
    record.Tiny = Integer<int8_t>();
    record.Short = Integer<uint16_t>();
    record.Int = Integer<int32_t>();
    record.UInt = Integer<uint32_t>();
    record.Long = Integer<int64_t>();
    record.ULong = Integer<uint64_t>();
    record.Single = Float();
    record.Double = Double();
    record.Text = Text();
    record.Kind = Chance() ? ESampleKind::Low : ESampleKind::High;
    for (size_t i = Count(); i > 0; --i) record.Numbers.push_back(Integer<int32_t>());
    for (size_t i = Count(); i > 0; --i) record.Bits.push_back(Chance());
    for (size_t i = Count(); i > 0; --i) {
      record.Grid.emplace_back();
      for (size_t j = Count(); j > 0; --j) record.Grid.back().push_back(Float());
    }
    for (size_t i = Count(); i > 0; --i) record.Leaves.push_back(Leaf());
    if (Chance()) record.MaybeInt = Integer<int32_t>();
    if (Chance()) record.MaybeLeaf = Leaf();
    if (Chance()) record.MaybeTexts = std::vector<std::string>{Text(), Text()};
    // A repeated key overwrites the earlier entry, so the map may end up smaller than the count.
    // The value is drawn before the key, because the right side of an assignment is evaluated
    // first.
    for (size_t i = Count(); i > 0; --i) record.Counts[Text()] = Integer<int32_t>();
    for (size_t i = Count(); i > 0; --i) record.ById[Integer<int32_t>()] = Leaf();
    for (size_t i = Count(); i > 0; --i) record.Series[Text()] = {Double(), Double()};
    record.Leaf = Leaf();
    record.Extra = Document(3);
    for (size_t i = Count(); i > 0; --i) record.Extras.push_back(Document(2));
    return record;
  }

  SampleLeaf Leaf() {
    SampleLeaf leaf{Integer<int32_t>(), Text(), Float(), std::nullopt};
    if (Chance()) leaf.Flag = Chance();
    return leaf;
  }

  std::string Text() {
    // Keep ASCII ',', ':', '[' and '{' out of this list: the reader test adds whitespace after
    // them and relies on their being outside strings. The full-width comma is made of other bytes
    // and does no harm.
    static const char* const Pieces[] = {"a",    "Zorvik", "英雄", "恭喜获得红包，提现到微信！",
                                         "😀",    "\t",     "\n",   "\r\b\f",
                                         "\"",   "\\",     "/",    "\x01",
                                         "\x1f", "\x7f",   " ",    "é"};
    // Holds stray and cut-off sequences, a surrogate, an overlong form and a value above U+10FFFF.
    // Neighbouring pieces may join into a valid character, as "\xc3" and "\x80" do.
    static const char* const BadPieces[] = {"\xff",         "\xc3",     "\xe4\xb8",
                                            "\xed\xa0\x80", "\xc0\xaf", "\xf4\x90\x80\x80",
                                            "\x80",         "\xf0\x9f"};
    std::string text;
    for (size_t i = Count(); i > 0; --i) {
      if (_badUtf8 && Pick(4) == 0)
        text += BadPieces[Pick(std::size(BadPieces))];
      else
        text += Pieces[Pick(std::size(Pieces))];
    }
    return text;
  }

  // Any bit pattern, so infinities, NaNs and subnormals come up as well as plain values.
  float Float() {
    static const float Plain[] = {0.0f, -0.0f, 0.3f, 1.5f, 100.0f, 123456.79f, 1e-7f, 0.37f};
    if (Chance()) return Plain[Pick(std::size(Plain))];
    // The generator's result type may be wider than 32 bits, and bit_cast needs equal sizes, hence
    // the cast.
    return std::bit_cast<float>(static_cast<uint32_t>(_random()));
  }

  double Double() {
    static const double Plain[] = {0.0, 0.1, -2.75, 1e300, 4.9e-324, 9007199254740993.0};
    if (Chance()) return Plain[Pick(std::size(Plain))];
    // Integer favours its limits, so this often gives 0.0 from zero bits or a NaN from all bits
    // set, and its small values become subnormals.
    return std::bit_cast<double>(Integer<uint64_t>());
  }

  template <class T>
  T Integer() {
    // Draws 64 bits for any T, since the standard distribution does not support 8-bit types.
    std::uniform_int_distribution<int64_t> any(INT64_MIN, INT64_MAX);
    auto value = static_cast<uint64_t>(any(_random));
    switch (Pick(4)) {
      case 0:
        return std::numeric_limits<T>::min();
      case 1:
        return std::numeric_limits<T>::max();
      case 2:
        // The remainder is 0 to 99, which fits even int8_t. The default case keeps the low bits
        // instead.
        return static_cast<T>(value % 100);
      default:
        return static_cast<T>(value);
    }
  }

  Json Document(int depth) {
    // At depth 0 the choice stops at 4, so arrays and objects cannot come up and the recursion
    // ends. Document(3) thus nests at most three containers.
    switch (depth > 0 ? Pick(7) : Pick(5)) {
      case 0:
        return nullptr;
      case 1:
        return Chance();
      case 2:
        return Integer<int64_t>();
      case 3: {
        double value = Double();
        // JSON has no notation for infinity or NaN, so a finite number takes their place.
        return std::isfinite(value) ? value : 0.5;
      }
      case 4:
        return Text();
      case 5: {
        Json array = Json::array();
        for (size_t i = Count(); i > 0; --i) array.push_back(Document(depth - 1));
        return array;
      }
      default: {
        Json object = Json::object();
        for (size_t i = Count(); i > 0; --i) object[Text()] = Document(depth - 1);
        return object;
      }
    }
  }

  bool Chance() { return Pick(2) == 0; }
  // Gives 0 to 3, so empty strings and containers come up about a quarter of the time.
  size_t Count() { return Pick(4); }
  // below must be at least 1, because 0 - 1 would wrap around to the largest size_t.
  size_t Pick(size_t below) { return std::uniform_int_distribution<size_t>(0, below - 1)(_random); }

 private:
  std::mt19937 _random;
  bool _badUtf8;
};

}  // namespace zorvik::engine::json_samples
