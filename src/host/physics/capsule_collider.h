#pragma once
// CapsuleCollider: a capsule along one local axis (`direction`: 0 x, 1 y, 2 z), `height` long from end
// to end (caps included), centred at `center`. A height below twice the radius makes a sphere.

#include "host/physics/collider.h"

namespace host {

class TypeRegistry;

class CapsuleCollider : public Collider {
 public:
  static void Register(TypeRegistry& registry);

  const glm::vec3& center() const { return m_Center; }
  void set_center(const glm::vec3& center);
  // The local radius, not scaled by the transform.
  float radius() const { return m_Radius; }
  void set_radius(float radius);
  float height() const { return m_Height; }
  void set_height(float height);
  // 0 = x, 1 = y, 2 = z.
  int direction() const { return static_cast<int>(m_Direction); }
  void set_direction(int direction);

  physics::ColliderShape shape() const override {
    return physics::CapsuleShape{m_Center, m_Radius, m_Height, m_Direction};
  }

 private:
  glm::vec3 m_Center{0.0f};
  float m_Radius = 0.5f;
  float m_Height = 2.0f;
  physics::CapsuleDirection m_Direction = physics::CapsuleDirection::Y;
};

}  // namespace host
