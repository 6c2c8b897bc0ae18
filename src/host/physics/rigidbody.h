#pragma once
// Rigidbody: makes its entity a body that the physics world moves (dynamic) or that game code moves
// (kinematic). The colliders on its entity and below it (up to a nearer Rigidbody) move with it.
//
// - Dynamic: each physics step the world applies gravity (useGravity) and velocity, resolves contacts
//   with non-trigger colliders, and writes the body's pose back to the entity's transform. A pose that
//   game code sets on the transform is a teleport, taken at the start of the next step.
// - Kinematic: the world never moves it; game code moves the transform (or MovePosition) and the
//   world takes the new pose at the start of the next step. It pushes dynamic bodies aside.
// - Rotation is frozen unless freezeRotation is switched off.
// - Active and enabled is "in the world"; otherwise its colliders fall back to the next body up the
//   hierarchy, or become static.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

#include "host/core/behaviour.h"
#include "host/physics/world/physics_ids.h"

namespace host {

class PhysicsSystem;
class TypeRegistry;

enum class ForceMode {
  Force,           // mass × distance / time², applied over the next step
  Acceleration,    // distance / time², applied over the next step, mass ignored
  Impulse,         // mass × distance / time, at once
  VelocityChange,  // distance / time, at once, mass ignored
};

class Rigidbody : public Behaviour {
 public:
  static void Register(TypeRegistry& registry);
  ~Rigidbody() override;

  bool isKinematic() const { return m_IsKinematic; }
  void set_isKinematic(bool isKinematic);
  bool useGravity() const { return m_UseGravity; }
  void set_useGravity(bool useGravity);
  // Kilograms; values below 1e-7 act as 1e-7.
  float mass() const { return m_Mass; }
  void set_mass(float mass);
  bool freezeRotation() const { return m_FreezeRotation; }
  void set_freezeRotation(bool freeze);

  // World units per second. A kinematic body keeps the velocity it is given but is not moved by it.
  glm::vec3 velocity() const;
  void set_velocity(const glm::vec3& velocity);
  // Radians per second about each world axis.
  glm::vec3 angularVelocity() const;
  void set_angularVelocity(const glm::vec3& velocity);

  // The body's pose, which is its entity's world pose. Setting it moves the entity at once.
  glm::vec3 position() const;
  void set_position(const glm::vec3& position);
  glm::quat rotation() const;
  void set_rotation(const glm::quat& rotation);
  // Moves the body to a pose for the next step (a kinematic body's way to move).
  void MovePosition(const glm::vec3& position) { set_position(position); }
  void MoveRotation(const glm::quat& rotation) { set_rotation(rotation); }

  // Changes the velocity of a dynamic body (kinematic bodies ignore forces). Force and Acceleration
  // act over one fixed step.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  friend class Collider;

  bool m_IsKinematic = false;
  bool m_UseGravity = true;
  bool m_FreezeRotation = true;
  float m_Mass = 1.0f;
  glm::vec3 m_Velocity{0.0f};
  glm::vec3 m_AngularVelocity{0.0f};

  // Physics world state, kept by the PhysicsSystem; a disabled body keeps its (switched off) slot.
  PhysicsSystem* m_System = nullptr;  // while in the world
  PhysicsSystem* m_Owner = nullptr;   // while it has a world slot
  physics::BodyId m_Id;
  int m_SystemIndex = -1;
  std::uint64_t m_SyncedVersion = 0;
};

}  // namespace host
