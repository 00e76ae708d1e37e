/*
 * Small float vectors passed by value; arithmetic returns new vectors, and the distance and
 * stepping helpers are built on those operators. Equality is exact per component, without
 * tolerance.
 */
#pragma once

#include <cmath>

namespace zorvik::engine {

struct Vec2 {
  float x = 0;
  float y = 0;

  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2 a, Vec2 b) = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;

  static constexpr Vec3 One() { return {1, 1, 1}; }
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  friend bool operator==(Vec3 a, Vec3 b) = default;
  Vec2 XY() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  // A vector of length 1e-6 or less yields zero instead of being divided by almost nothing.
  Vec3 Normalized() const {
    float length = Length();
    return length > 1e-6f ? *this * (1.0f / length) : Vec3{};
  }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  // Once the target is within maxStep the result is exactly `to`, so repeated steps end on it.
  // From (0,0,0) to (3,4,0) with maxStep 2 the length is 5, so delta is scaled by 0.4, giving
  // (1.2, 1.6, 0).
  static Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    Vec3 delta = to - from;
    float length = delta.Length();
    if (length <= maxStep || length < 1e-6f) return to;
    return from + delta * (maxStep / length);
  }
};

}  // namespace zorvik::engine
