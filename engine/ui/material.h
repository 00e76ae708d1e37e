#pragma once

#include <string>

namespace zorvik::engine {

// How a graphic is drawn. Materials are shared and never change; graphics point at one.
class Material {
 public:
  explicit Material(std::string name) : _name(std::move(name)) {}
  const std::string& Name() const { return _name; }

  static const Material& Default();
  // Draws in shades of grey: locked buttons and heroes not yet unlocked.
  static const Material& Gray();

 private:
  std::string _name;
};

}  // namespace zorvik::engine
