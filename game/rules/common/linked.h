#pragma once

namespace zorvik {

// A rule that must reach a higher layer (tell the host, open a pop-up, save the record) talks to
// an interface of its own layer; the higher layer's component links itself as the one that
// answers while it lives. With nothing linked, the rule goes without (as in tools and the server).
template <class Interface>
class Linked {
 public:
  static Interface* Current() { return s_current; }
  static void Link(Interface* answer) { s_current = answer; }
  // Only the linked answer frees the slot: a destroyed duplicate leaves it in place.
  static void Unlink(Interface* answer) {
    if (s_current == answer) s_current = nullptr;
  }

 private:
  inline static Interface* s_current = nullptr;
};

}  // namespace zorvik
