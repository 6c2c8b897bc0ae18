/*
 * A plain colour value with opaque white as its default, a few named constants and a componentwise
 * blend.
 */
#pragma once
// Color: linear RGBA in 0..1, as materials, lights and widgets use it.

#include <glm/glm.hpp>

namespace host {

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}
  glm::vec4 vec4() const { return {r, g, b, a}; }
  bool operator==(const Color&) const = default;

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  // `t` is not clamped: 0.5 from black to white gives 0.5 in r, g and b with a at 1, while 1.5
  // overshoots to 1.5.
  static Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
};

}  // namespace host
