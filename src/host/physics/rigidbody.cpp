/*
 * Keeps a body's settings in fields and mirrors them into the physics world while the body is in
 * it, which is when m_System is set. Setters store the value first, so it is kept outside the
 * world too. The velocity getters prefer the world, because simulation changes velocities there
 * while the fields hold only what was last stored. Pose has no field: it is read from and written
 * to the entity's transform.
 */
#include "host/physics/rigidbody.h"

#include <algorithm>

#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/core/time.h"
#include "host/physics/physics_system.h"

namespace host {

void Rigidbody::Register(TypeRegistry& registry) {
  registry.Type<Rigidbody>("Rigidbody")
      .Base<Behaviour>()
      .Property<bool>("isKinematic", [](const Rigidbody& b) { return b.isKinematic(); },
                      [](Rigidbody& b, bool v) { b.set_isKinematic(v); })
      .Property<bool>("useGravity", [](const Rigidbody& b) { return b.useGravity(); },
                      [](Rigidbody& b, bool v) { b.set_useGravity(v); })
      .Property<float>("mass", [](const Rigidbody& b) { return b.mass(); }, [](Rigidbody& b, float v) { b.set_mass(v); })
      .Property<glm::vec3>("velocity", [](const Rigidbody& b) { return b.velocity(); },
                           [](Rigidbody& b, glm::vec3 v) { b.set_velocity(v); })
      .Property<bool>("freezeRotation", [](const Rigidbody& b) { return b.freezeRotation(); },
                      [](Rigidbody& b, bool v) { b.set_freezeRotation(v); });
}

Rigidbody::~Rigidbody() {
  // Tests m_Owner rather than m_System: a disabled body has left the world but still holds a slot
  // to give back.
  if (m_Owner != nullptr) m_Owner->Release(*this);
}

void Rigidbody::set_isKinematic(bool isKinematic) {
  if (m_IsKinematic == isKinematic) return;
  // Saves the simulated velocity before the mode changes; the field may still hold an older value.
  if (m_System != nullptr) m_Velocity = velocity();
  m_IsKinematic = isKinematic;
  if (m_System != nullptr) m_System->world().SetBodyKinematic(m_Id, isKinematic);
}

void Rigidbody::set_useGravity(bool useGravity) {
  m_UseGravity = useGravity;
  if (m_System != nullptr) m_System->world().SetBodyUseGravity(m_Id, useGravity);
}

void Rigidbody::set_mass(float mass) {
  m_Mass = mass;
  if (m_System != nullptr) m_System->world().SetBodyMass(m_Id, mass);
}

void Rigidbody::set_freezeRotation(bool freeze) {
  m_FreezeRotation = freeze;
  if (m_System != nullptr) m_System->world().SetBodyFreezeRotation(m_Id, freeze);
}

glm::vec3 Rigidbody::velocity() const {
  return m_System != nullptr ? m_System->world().GetBodyVelocity(m_Id) : m_Velocity;
}

void Rigidbody::set_velocity(const glm::vec3& velocity) {
  m_Velocity = velocity;
  if (m_System != nullptr) m_System->world().SetBodyVelocity(m_Id, velocity);
}

glm::vec3 Rigidbody::angularVelocity() const {
  return m_System != nullptr ? m_System->world().GetBodyAngularVelocity(m_Id) : m_AngularVelocity;
}

void Rigidbody::set_angularVelocity(const glm::vec3& velocity) {
  m_AngularVelocity = velocity;
  if (m_System != nullptr) m_System->world().SetBodyAngularVelocity(m_Id, velocity);
}

glm::vec3 Rigidbody::position() const { return transform().position(); }

void Rigidbody::set_position(const glm::vec3& position) {
  transform().set_position(position);
  // TakePose receives only the body, so the transform must already hold the new pose.
  if (m_System != nullptr) m_System->TakePose(*this);
}

glm::quat Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::set_rotation(const glm::quat& rotation) {
  transform().set_rotation(rotation);
  if (m_System != nullptr) m_System->TakePose(*this);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (m_IsKinematic) return;
  // set_mass stores what it is given, so without this floor a zero mass would divide by zero and a
  // negative one would reverse the push.
  const float mass = std::max(m_Mass, 1e-7f);
  const float step = Time::fixedDeltaTime();
  glm::vec3 change{0.0f};
  // With a force of 10, a mass of 2 and a step of 0.02, Force adds 0.1, Acceleration 0.2, Impulse
  // 5 and VelocityChange 10.
  switch (mode) {
    case ForceMode::Force: change = force / mass * step; break;
    case ForceMode::Acceleration: change = force * step; break;
    case ForceMode::Impulse: change = force / mass; break;
    case ForceMode::VelocityChange: change = force; break;
  }
  // Adds to the velocity the world reports, so motion gained in simulation is not overwritten by a
  // stale field.
  set_velocity(velocity() + change);
}

void Rigidbody::OnEnable() {
  Behaviour::OnEnable();
  PhysicsSystem::Of(*entity().engine()).Add(*this);
}

void Rigidbody::OnDisable() {
  Behaviour::OnDisable();
  if (m_System != nullptr) m_System->Remove(*this);
}

}  // namespace host
