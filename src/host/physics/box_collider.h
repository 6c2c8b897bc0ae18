#pragma once
// BoxCollider: a box of `size` centred at `center` in the entity's local space.

#include "host/physics/collider.h"

namespace host {

class TypeRegistry;

class BoxCollider : public Collider {
 public:
  static void Register(TypeRegistry& registry);

  const glm::vec3& center() const { return m_Center; }
  void set_center(const glm::vec3& center);
  const glm::vec3& size() const { return m_Size; }
  void set_size(const glm::vec3& size);

  physics::ColliderShape shape() const override { return physics::BoxShape{m_Center, m_Size}; }

 private:
  glm::vec3 m_Center{0.0f};
  glm::vec3 m_Size{1.0f};
};

}  // namespace host
