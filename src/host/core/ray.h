#pragma once
// Ray and Plane: the geometry of picking. A camera turns a screen point into a Ray
// (Camera::ScreenPointToRay), physics casts it (Physics::Raycast) and the camera rig intersects it
// with the floor Plane. World space, metres.

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <cmath>
#include <limits>

namespace host {

struct Ray {
  Ray() = default;
  // The direction is normalised; a zero direction stays zero (such a ray hits nothing).
  Ray(const glm::vec3& origin, const glm::vec3& direction) : origin(origin), direction(Normalised(direction)) {}

  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length, or zero

 private:
  static glm::vec3 Normalised(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 0.0f ? v / length : glm::vec3(0.0f);
  }
};

// The plane of points p with dot(normal, p) + distance = 0.
struct Plane {
  Plane() = default;
  Plane(const glm::vec3& inNormal, const glm::vec3& inPoint)
      : normal(glm::normalize(inNormal)), distance(-glm::dot(normal, inPoint)) {}
  Plane(const glm::vec3& inNormal, float d) : normal(glm::normalize(inNormal)), distance(d) {}

  float GetDistanceToPoint(const glm::vec3& point) const { return glm::dot(normal, point) + distance; }
  bool GetSide(const glm::vec3& point) const { return GetDistanceToPoint(point) > 0.0f; }
  glm::vec3 ClosestPointOnPlane(const glm::vec3& point) const { return point - normal * GetDistanceToPoint(point); }

  // Intersects a ray with the plane. Returns true when the ray meets it in front of its origin;
  // `enter` is the distance along the ray (negative when the plane lies behind, 0 when parallel).
  bool Raycast(const Ray& ray, float& enter) const {
    const float along = glm::dot(ray.direction, normal);
    const float from = -glm::dot(ray.origin, normal) - distance;
    if (along == 0.0f || std::abs(along) < 8.0f * std::numeric_limits<float>::denorm_min()) {
      enter = 0.0f;
      return false;
    }
    enter = from / along;
    return enter > 0.0f;
  }

  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;
};

}  // namespace host
