/*
 * Connects a collider to the PhysicsSystem and answers geometry questions about it. Enabling adds
 * it to the system, setters ask the system to refresh it while it is there, and disabling removes
 * it. Bounds and closest points are computed directly from the shape and transform, without the
 * physics world.
 */
#include "host/physics/collider.h"

#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/physics/physics_system.h"
#include "host/physics/rigidbody.h"
#include "host/physics/world/shape_geometry.h"

namespace host {
namespace {

physics::Pose WorldPose(const Transform& transform) { return {transform.position(), transform.rotation()}; }

}  // namespace

Collider::~Collider() {
  // Tests m_Owner rather than m_System, because a disabled collider still holds a slot to give
  // back.
  if (m_Owner != nullptr) m_Owner->Release(*this);
}

void Collider::set_isTrigger(bool isTrigger) {
  if (m_IsTrigger == isTrigger) return;
  m_IsTrigger = isTrigger;
  if (m_System != nullptr) m_System->Refresh(*this);
}

void Collider::ShapeChanged() {
  if (m_System != nullptr) m_System->Refresh(*this);
}

Bounds Collider::bounds() const {
  const Transform& t = transform();
  // The scale goes into the shape first, since a pose carries only position and rotation.
  return physics::ShapeBounds(physics::ScaleShape(shape(), t.lossyScale()), WorldPose(t));
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& position) const {
  const Transform& t = transform();
  return physics::ShapeClosestPoint(physics::ScaleShape(shape(), t.lossyScale()), WorldPose(t), position);
}

Rigidbody* Collider::attachedRigidbody() const {
  // Outside the world m_Body is not relied on, so the body is looked up afresh.
  if (m_System != nullptr) return m_Body.Get();
  return PhysicsSystem::FindBody(*this);
}

int Collider::layer() const { return entity().layer(); }

void Collider::OnEnable() {
  Behaviour::OnEnable();
  PhysicsSystem::Of(*entity().engine()).Add(*this);
}

void Collider::OnDisable() {
  Behaviour::OnDisable();
  if (m_System != nullptr) m_System->Remove(*this);
}

}  // namespace host
