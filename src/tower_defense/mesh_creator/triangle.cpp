/*
 * Computes a triangle's area from its side lengths and draws uniform points from its surface. The
 * area is stored, and the constructor and the registered properties refresh it, so weighted picks
 * can read it without recomputing.
 */
#include "tower_defense/mesh_creator/triangle.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "host/content/type_registry.h"
#include "host/core/random.h"

namespace TowerDefense::MeshCreator {

void Triangle::Register(host::TypeRegistry& registry) {
  registry.Record<Triangle>("TowerDefense.MeshCreator.Triangle")
      .Property<glm::vec3>("v0", [](const Triangle& t) { return t.m_V0; }, [](Triangle& t, glm::vec3 v) { t.set_v0(v); })
      .Property<glm::vec3>("v1", [](const Triangle& t) { return t.m_V1; }, [](Triangle& t, glm::vec3 v) { t.set_v1(v); })
      .Property<glm::vec3>("v2", [](const Triangle& t) { return t.m_V2; }, [](Triangle& t, glm::vec3 v) { t.set_v2(v); });
}

Triangle::Triangle(glm::vec3 v0, glm::vec3 v1, glm::vec3 v2) : m_V0(v0), m_V1(v1), m_V2(v2) { RecomputeArea(); }

float Triangle::HeronArea(const glm::vec3& v0, const glm::vec3& v1, const glm::vec3& v2) {
  // In double, and with the product clamped at 0: rounding makes it slightly negative for slivers,
  // and a NaN area would poison the area's weighted selection.
  const double a = glm::length(glm::dvec3(v2 - v0));
  const double b = glm::length(glm::dvec3(v0 - v1));
  const double c = glm::length(glm::dvec3(v1 - v2));
  // Half the perimeter. Sides 3, 4 and 5 give s = 6 and a product of 6 * 3 * 2 * 1 = 36, so the
  // area is 6.
  const double s = (a + b + c) / 2.0;
  return static_cast<float>(std::sqrt(std::max(0.0, s * (s - a) * (s - b) * (s - c))));
}

glm::vec3 Triangle::RandomPoint() const {
  float a = host::Random::value();
  float b = host::Random::value();
  // The two draws cover a unit square, and its upper half is mirrored onto the lower one, which
  // keeps the spread even. For example 0.7 and 0.6 become 0.3 and 0.4, leaving 0.3 for m_V2;
  // unmirrored, that last weight would be -0.3 and the point would fall outside.
  if (a + b >= 1.0f) {
    a = 1.0f - a;
    b = 1.0f - b;
  }
  return a * m_V0 + b * m_V1 + (1.0f - a - b) * m_V2;
}

}  // namespace TowerDefense::MeshCreator
