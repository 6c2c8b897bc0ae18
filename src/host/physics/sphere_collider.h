#pragma once
// SphereCollider: a sphere of `radius` centred at `center` in the entity's local space. Under a
// non-uniform scale the radius scales by the largest axis.

#include "host/physics/collider.h"

namespace host {

class TypeRegistry;

class SphereCollider : public Collider {
 public:
  static void Register(TypeRegistry& registry);

  const glm::vec3& center() const { return m_Center; }
  void set_center(const glm::vec3& center);
  // The local radius, not scaled by the transform.
  float radius() const { return m_Radius; }
  void set_radius(float radius);

  physics::ColliderShape shape() const override { return physics::SphereShape{m_Center, m_Radius}; }

 private:
  glm::vec3 m_Center{0.0f};
  float m_Radius = 0.5f;
};

}  // namespace host
