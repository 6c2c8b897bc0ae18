/*
 * Supplies the integer pair with its arithmetic, a hash for unordered containers and a codec for
 * configured fields. Integer operations stay in 32 bits and do not check for overflow, while
 * multiplying by a float goes through glm::vec2 and returns one.
 */
#pragma once
// IntVector2: a pair of 32-bit integers — grid cells and footprints. In data: [x, y].

#include <fmt/format.h>
#include <glm/vec2.hpp>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "host/content/field_codec_fwd.h"

namespace Core::Utilities {

struct IntVector2 {
  std::int32_t x = 0;
  std::int32_t y = 0;

  constexpr IntVector2() = default;
  constexpr IntVector2(std::int32_t x, std::int32_t y) : x(x), y(y) {}
  // Truncates toward zero.
  explicit IntVector2(const glm::vec2& v) : x(static_cast<std::int32_t>(v.x)), y(static_cast<std::int32_t>(v.y)) {}

  static constexpr IntVector2 one() { return {1, 1}; }
  static constexpr IntVector2 zero() { return {0, 0}; }

  // The sum must fit in 32 bits: components up to 32767 in size do, since 2 * 32767 * 32767 =
  // 2147352578.
  constexpr std::int32_t sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(static_cast<float>(sqrMagnitude())); }
  // For (-3, 4) this gives 3 + 4 = 7.
  constexpr std::int32_t manhattanDistance() const { return (x < 0 ? -x : x) + (y < 0 ? -y : y); }

  // Implicit, unlike the conversion from glm::vec2, which drops fractions and must be spelled out.
  operator glm::vec2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
  std::string ToString() const { return fmt::format("X: {}, Y: {}", x, y); }

  friend constexpr IntVector2 operator+(IntVector2 a, IntVector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr IntVector2 operator-(IntVector2 a, IntVector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr IntVector2 operator-(IntVector2 a) { return {-a.x, -a.y}; }
  friend constexpr IntVector2 operator*(IntVector2 a, std::int32_t s) { return {a.x * s, a.y * s}; }
  friend constexpr IntVector2 operator*(std::int32_t s, IntVector2 a) { return a * s; }
  friend constexpr IntVector2 operator*(IntVector2 a, IntVector2 b) { return {a.x * b.x, a.y * b.y}; }
  // A float factor keeps the fraction: (3, 5) * 0.5f gives (1.5, 2.5), not an IntVector2.
  friend glm::vec2 operator*(IntVector2 a, float s) { return glm::vec2(a) * s; }
  friend glm::vec2 operator*(float s, IntVector2 a) { return glm::vec2(a) * s; }
  friend constexpr bool operator==(IntVector2 a, IntVector2 b) = default;
};

}  // namespace Core::Utilities

template <>
struct std::hash<Core::Utilities::IntVector2> {
  std::size_t operator()(const Core::Utilities::IntVector2& v) const noexcept {
    // The unequal multipliers keep swapped pairs apart: where std::hash returns the integer
    // itself, (1, 2) gives 62 ^ 92821 = 92843 and (2, 1) gives 31 ^ 185642 = 185653.
    return (std::hash<std::int32_t>{}(v.y) * 31) ^ (std::hash<std::int32_t>{}(v.x) * 92821);
  }
};

// In data: [x, y] (defined in int_vector2.cpp).
template <>
struct host::FieldCodec<Core::Utilities::IntVector2> {
  static const char* TypeName() { return "int vector 2"; }
  static void Read(const Json& j, Core::Utilities::IntVector2& v, LoadContext& context);
  static Json Write(const Core::Utilities::IntVector2& v);
  static void Copy(const Core::Utilities::IntVector2& s, Core::Utilities::IntVector2& d, CloneContext&) { d = s; }
};
