#pragma once
// Bounds: an axis-aligned box in world space as centre and half extents — a collider's or a
// renderer's bounds, a query box. Shared by physics, rendering and navigation.

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace host {

struct Bounds {
  Bounds() = default;
  // From a centre and a full size (not half extents).
  Bounds(const glm::vec3& center, const glm::vec3& size) : center(center), extents(size * 0.5f) {}

  static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
    Bounds bounds;
    bounds.SetMinMax(min, max);
    return bounds;
  }

  glm::vec3 size() const { return extents * 2.0f; }
  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  void SetMinMax(const glm::vec3& min, const glm::vec3& max) {
    center = (min + max) * 0.5f;
    extents = (max - min) * 0.5f;
  }

  bool Contains(const glm::vec3& point) const {
    const glm::vec3 d = glm::abs(point - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  bool Intersects(const Bounds& other) const {
    const glm::vec3 d = glm::abs(other.center - center);
    const glm::vec3 e = extents + other.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
  }
  // The point of the box nearest to `point` (`point` itself when inside).
  glm::vec3 ClosestPoint(const glm::vec3& point) const { return glm::clamp(point, min(), max()); }
  // Grows the box to hold `point` or `other`.
  void Encapsulate(const glm::vec3& point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }
  void Encapsulate(const Bounds& other) { SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max())); }

  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};
};

}  // namespace host
