#pragma once
// Collider: the base of the box, sphere and capsule colliders (box_collider.h, sphere_collider.h,
// capsule_collider.h).
//
// - A collider takes part in physics while it is active and enabled: it enters the physics world in
//   OnEnable and leaves it in OnDisable (deactivating, disabling or destroying it ends its contacts
//   without exit callbacks, and forgets its IgnoreCollision pairs).
// - It belongs to the nearest active and enabled Rigidbody on its entity or up its hierarchy
//   (attachedRigidbody); without one it is static.
// - Its layer is its entity's layer; its placement is its entity's world position, rotation and
//   scale. Changes made by game code are taken at the start of the next physics step.
// - A trigger (isTrigger) reports OnTriggerEnter/OnTriggerExit instead of colliding.
// bounds() and ClosestPoint() use the current transform, in or out of the world.

#include <glm/vec3.hpp>

#include <cstdint>

#include "host/core/behaviour.h"
#include "host/core/ref.h"
#include "host/core/bounds.h"
#include "host/physics/world/collider_shape.h"
#include "host/physics/world/physics_ids.h"

namespace host {

class PhysicsSystem;
class Rigidbody;

class Collider : public Behaviour {
 public:
  ~Collider() override;

  bool isTrigger() const { return m_IsTrigger; }
  void set_isTrigger(bool isTrigger);

  // The world-aligned box around the collider.
  Bounds bounds() const;
  // The point of the collider nearest to `position` (`position` itself when inside).
  glm::vec3 ClosestPoint(const glm::vec3& position) const;
  // The body this collider moves with, or null when it is static.
  Rigidbody* attachedRigidbody() const;
  int layer() const;

  // The shape in the collider's own units (before the transform's scale).
  virtual physics::ColliderShape shape() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Derived setters call this after changing the shape.
  void ShapeChanged();

 private:
  friend class PhysicsSystem;
  friend class Physics;

  bool m_IsTrigger = false;
  // Physics world state, kept by the PhysicsSystem. A disabled collider keeps its world slot
  // (switched off) so that enabling it again, as pools do every life, makes nothing new.
  PhysicsSystem* m_System = nullptr;  // while in the world
  PhysicsSystem* m_Owner = nullptr;   // while it has a world slot, in the world or not
  physics::ColliderId m_Id;
  int m_SystemIndex = -1;
  Ref<Rigidbody> m_Body;
  const Transform* m_SyncedParent = nullptr;
  std::uint64_t m_SyncedVersion = 0;
  glm::vec3 m_SyncedScale{1.0f};
  int m_SyncedLayer = 0;
  // For a collider below its body: its placement on the body and the body's scale when last taken.
  std::uint64_t m_SyncedOnBody = 0;
  glm::vec3 m_SyncedBodyScale{0.0f};
};

}  // namespace host
