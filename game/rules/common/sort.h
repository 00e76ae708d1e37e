#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

namespace zorvik {

// Orders by several keys: the first comparison that is not 0 decides.
template <class T>
class Sort {
 public:
  using Comparison = std::function<int(const T&, const T&)>;

  static Sort By(std::initializer_list<Comparison> comparers) { return Sort(comparers); }
  int Compare(const T& x, const T& y) const {
    for (auto& comparer : Comparers)
      if (int result = comparer(x, y); result != 0) return result;
    return 0;
  }
  // For std::sort and friends.
  bool operator()(const T& x, const T& y) const { return Compare(x, y) < 0; }

  std::vector<Comparison> Comparers;

 private:
  explicit Sort(std::initializer_list<Comparison> comparers) : Comparers(comparers) {}
};

}  // namespace zorvik
