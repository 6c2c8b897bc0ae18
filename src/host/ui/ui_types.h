#pragma once
// Small value types shared by the widgets: screen rectangles, 2D placements, text anchors, padding.
// Screen space is pixels with the origin at the bottom-left of the screen and y up (host/input/screen.h).

#include <glm/glm.hpp>

namespace host {

// An axis-aligned rectangle: x, y is its bottom-left corner.
struct ScreenRect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  glm::vec2 size() const { return {width, height}; }
  bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  // The same rectangle with the origin at the top-left and y down (what a window's pixel rows use).
  ScreenRect FlippedY(float screenHeight) const { return {x, screenHeight - (y + height), width, height}; }
  static ScreenRect FromMinMax(glm::vec2 lo, glm::vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
  static ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b);
  bool operator==(const ScreenRect&) const = default;
};

// A 2D affine placement: p' = linear * p + offset (rotation and scale, then translation).
struct Placement2D {
  glm::mat2 linear{1.0f};
  glm::vec2 offset{0.0f};

  glm::vec2 Apply(glm::vec2 p) const { return linear * p + offset; }
  Placement2D Then(const Placement2D& inner) const { return {linear * inner.linear, linear * inner.offset + offset}; }
  Placement2D Inverse() const;
  bool operator==(const Placement2D& other) const { return linear == other.linear && offset == other.offset; }
};

// Where content sits inside a rectangle (text, layout children).
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
// 0 left … 1 right, and 0 top … 1 bottom, of an anchor.
inline float HorizontalFraction(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
inline float VerticalFractionFromTop(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

// Padding inside a layout group, in canvas units.
struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
};

}  // namespace host
