#pragma once
// Triangle: one triangle of a node area, corners in the area's local space. Its surface area is
// computed whenever a corner is set (Heron's formula; a degenerate sliver has area 0).

#include <glm/glm.hpp>

namespace host {
class TypeRegistry;
}

namespace TowerDefense::MeshCreator {

class Triangle {
 public:
  static void Register(host::TypeRegistry& registry);

  Triangle() = default;
  Triangle(glm::vec3 v0, glm::vec3 v1, glm::vec3 v2);

  float area() const { return m_Area; }
  // A uniform random point of the triangle, drawing r1 then r2 from the host's random source.
  glm::vec3 RandomPoint() const;

  const glm::vec3& v0() const { return m_V0; }
  const glm::vec3& v1() const { return m_V1; }
  const glm::vec3& v2() const { return m_V2; }
  void set_v0(const glm::vec3& v) { m_V0 = v; RecomputeArea(); }
  void set_v1(const glm::vec3& v) { m_V1 = v; RecomputeArea(); }
  void set_v2(const glm::vec3& v) { m_V2 = v; RecomputeArea(); }

  static float HeronArea(const glm::vec3& v0, const glm::vec3& v1, const glm::vec3& v2);

 private:
  void RecomputeArea() { m_Area = HeronArea(m_V0, m_V1, m_V2); }

  glm::vec3 m_V0{0.0f};
  glm::vec3 m_V1{0.0f};
  glm::vec3 m_V2{0.0f};
  float m_Area = 0.0f;
};

}  // namespace TowerDefense::MeshCreator
