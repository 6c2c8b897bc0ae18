/*
 * Builds small RGBA images from geometry instead of loading them. Most shapes are a signed
 * distance function, made of boxes, segments or polygons, which Rasterise samples at each pixel
 * centre and turns into edge coverage; White and Glow fill their pixels directly. DrawShape picks
 * the recipe by exact name and draws anew on each call, so callers who want to reuse an image must
 * keep it.
 */
#include "client/render/drawn_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace client {
namespace {

// Must be kept in step with the names DrawShape tests for; nothing ties the two together.
constexpr std::array<std::string_view, 16> k_Names = {
    "White",   "Rounded",  "RoundedOutline", "RoundedShaded", "Circle", "Ring",  "Glow",       "Star",
    "Diamond", "Triangle", "Play",           "Pause",         "Cross",  "Check", "ArrowRight", "ArrowLeft"};

// Signed distance in pixels (negative inside) of a point given in pixels from the image centre, y up.
using Distance = std::function<float(glm::vec2)>;

// Turns distance into alpha over a one-pixel band: -0.5 or less is opaque, 0 (on the edge) gives
// 128, and 0.5 or more is clear. Row 0 is the top of the image, so y is flipped to point up; at
// size 64 the first pixel samples (-31.5, 31.5). The shade must stay within 0 to 1, as it is not
// clamped before the cast to a byte.
Image Rasterise(int size, const Distance& distance, const std::function<float(glm::vec2)>& shade = {}) {
  Image image(size, size);
  const float half = size * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const glm::vec2 p(x + 0.5f - half, half - (y + 0.5f));
      const float alpha = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
      const float grey = shade ? shade(p) : 1.0f;
      const auto g = static_cast<std::uint8_t>(std::lround(255.0f * grey));
      image.Set(x, y, {g, g, g, static_cast<std::uint8_t>(std::lround(255.0f * alpha))});
    }
  }
  return image;
}

// Shrinks the box by the radius, measures to that inner box, then takes the radius off again,
// which rounds the corners. For half size 31 and radius 14, the centre gives -17 - 14 = -31 and
// the point (31, 0) gives 14 - 14 = 0.
float RoundedBox(glm::vec2 p, glm::vec2 halfSize, float radius) {
  const glm::vec2 q = glm::abs(p) - halfSize + radius;
  return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Projects p on the line and clamps to the ends, so points beyond an end measure to that end. The
// ends must differ, or the division is by zero.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h);
}

// The size is the distance to the nearest side; the sign comes from counting sides crossed by a
// ray towards +x, odd meaning inside. This works for concave outlines such as the star, and in
// either winding order. Starting j at the last point closes the outline.
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& points) {
  float nearest = 1e9f;
  bool inside = false;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    nearest = std::min(nearest, Segment(p, points[j], points[i]));
    const glm::vec2 a = points[i], b = points[j];
    // The first test skips horizontal sides, so the division never meets a zero height.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside ? -nearest : nearest;
}

// Ten corners, 36 degrees apart, alternate between the two radii, starting with an outer one
// straight up.
std::vector<glm::vec2> Star(float outer, float inner) {
  std::vector<glm::vec2> points;
  for (int i = 0; i < 10; ++i) {
    const float angle = glm::half_pi<float>() + glm::pi<float>() * i / 5.0f;
    const float r = (i % 2 == 0) ? outer : inner;
    points.emplace_back(r * std::cos(angle), r * std::sin(angle));
  }
  return points;
}

}  // namespace

std::span<const std::string_view> DrawnShapeNames() { return k_Names; }

std::optional<DrawnShape> DrawShape(std::string_view name) {
  // Covers the rounded corners: the shape starts 1 px inside the image and its 14 px radius ends
  // at 15, so slicing at 16 leaves the curves unstretched.
  const float kBorder = 16.0f;
  if (name == "White") {
    Image image(4, 4);
    std::fill(image.rgba.begin(), image.rgba.end(), 255);
    return DrawnShape{image};
  }
  if (name == "Rounded")
    return DrawnShape{Rasterise(64, [](glm::vec2 p) { return RoundedBox(p, {31, 31}, 14); }), glm::vec4(kBorder)};
  if (name == "RoundedOutline")
    return DrawnShape{Rasterise(64,
                                [](glm::vec2 p) {
                                  // Taking the absolute distance minus 1.5 leaves a 3 px line
                                  // centred on the box's edge, reaching from 28 to 31 px from the
                                  // centre along each axis.
                                  return std::abs(RoundedBox(p, {29.5f, 29.5f}, 13)) - 1.5f;
                                }),
                      glm::vec4(kBorder)};
  if (name == "RoundedShaded")
    // Lighter at the top, like a lit button face.
    return DrawnShape{Rasterise(
                          64,
                          [](glm::vec2 p) {
                            return RoundedBox(p, {31, 31}, 14);
                          },
                          [](glm::vec2 p) { return 0.80f + 0.20f * (p.y + 32.0f) / 64.0f; }),
                      glm::vec4(kBorder)};
  if (name == "Circle") return DrawnShape{Rasterise(128, [](glm::vec2 p) { return glm::length(p) - 63.0f; })};
  if (name == "Ring")
    return DrawnShape{Rasterise(128, [](glm::vec2 p) { return std::abs(glm::length(p) - 56.0f) - 7.0f; })};
  if (name == "Glow") {
    Image image(64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        // Fades with the square of the distance left to the rim: halfway out alpha is 0.25, stored
        // as 64. Corners lie beyond the rim and are clamped to clear.
        const float r = glm::length(glm::vec2(x + 0.5f - 32.0f, y + 0.5f - 32.0f)) / 32.0f;
        const float a = std::pow(std::clamp(1.0f - r, 0.0f, 1.0f), 2.0f);
        image.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(255.0f * a))});
      }
    return DrawnShape{image};
  }
  if (name == "Star") {
    const auto points = Star(62.0f, 25.0f);
    // Moves the star down 4 px, because its top point reaches 62 but its lower points only about
    // -50; the shift evens out the margins.
    return DrawnShape{Rasterise(128, [points](glm::vec2 p) { return Polygon(p - glm::vec2(0, -4), points); })};
  }
  if (name == "Diamond")
    return DrawnShape{Rasterise(128, [](glm::vec2 p) { return Polygon(p, {{0, 62}, {-46, 0}, {0, -62}, {46, 0}}); })};
  if (name == "Triangle")
    return DrawnShape{Rasterise(128, [](glm::vec2 p) { return Polygon(p, {{0, 58}, {-60, -50}, {60, -50}}); })};
  if (name == "Play")
    return DrawnShape{Rasterise(128, [](glm::vec2 p) { return Polygon(p, {{-40, 52}, {-40, -52}, {52, 0}}); })};
  if (name == "Pause")
    return DrawnShape{Rasterise(128, [](glm::vec2 p) {
      // The smaller of two distances gives the union of both shapes, here two bars 28 px wide with
      // a 20 px gap.
      return std::min(RoundedBox(p - glm::vec2(-24, 0), {14, 50}, 4), RoundedBox(p - glm::vec2(24, 0), {14, 50}, 4));
    })};
  if (name == "Cross")
    return DrawnShape{Rasterise(128, [](glm::vec2 p) {
      // Subtracting 11 thickens the bare segments into 22 px strokes with round ends.
      return std::min(Segment(p, {-44, -44}, {44, 44}), Segment(p, {-44, 44}, {44, -44})) - 11.0f;
    })};
  if (name == "Check")
    return DrawnShape{Rasterise(128, [](glm::vec2 p) {
      return std::min(Segment(p, {-48, 2}, {-14, -34}), Segment(p, {-14, -34}, {50, 38})) - 11.0f;
    })};
  if (name == "ArrowRight")
    return DrawnShape{Rasterise(128, [](glm::vec2 p) {
      return std::min(Segment(p, {-20, 46}, {26, 0}), Segment(p, {26, 0}, {-20, -46})) - 12.0f;
    })};
  if (name == "ArrowLeft")
    return DrawnShape{Rasterise(128, [](glm::vec2 p) {
      return std::min(Segment(p, {20, 46}, {-26, 0}), Segment(p, {-26, 0}, {20, -46})) - 12.0f;
    })};
  return std::nullopt;
}

}  // namespace client
