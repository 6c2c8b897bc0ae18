#pragma once
// NavMeshAgent: walks its entity over the navigation mesh. Give it a destination and, from the next
// frames on, the NavigationSystem plans a path (pathPending meanwhile; planning is budgeted per
// frame, so when hundreds of agents ask at once some wait a few frames) and moves the entity along
// the path's corners every frame, at `speed`, speeding up and braking by `acceleration`, stopping
// `stoppingDistance` short of the end and turning it toward its way at `angularSpeed`.
//
// - An agent takes part while it is enabled and active: enabling it places it at the mesh point
//   nearest its entity (off the mesh when none is near: isOnNavMesh false); disabling it drops its
//   path. Settings and isStopped are kept across disable and enable.
// - Moving the entity from other code is noticed: the agent stands where it was put and, if it had a
//   destination, plans again from there.
// - When the destination cannot be reached (a tower across the only corridor, or a destination
//   inside carved towers, however deep) the path is partial:
//   it ends at the reachable point nearest the destination, and the agent stops there. Whenever
//   carving changes the mesh under a path, and whenever the mesh changes while a path is partial,
//   the agent plans again.
// - A complete path is dropped on arrival (hasPath false); a partial one is kept.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "host/core/behaviour.h"
#include "host/navigation/nav_mesh.h"

namespace host {

class TypeRegistry;
class NavigationSystem;

class NavMeshAgent : public Behaviour {
 public:
  static void Register(TypeRegistry& registry);

  // ---- Destination and path ----
  // Asks for a path to `target`. False (and an error logged) when the agent is not enabled and on
  // the mesh; nothing changes then.
  bool SetDestination(const glm::vec3& target);
  // The destination last asked for; the agent's position when it has none.
  glm::vec3 destination() const;
  void set_destination(const glm::vec3& target) { SetDestination(target); }
  // Drops the path and the destination; the agent stands still.
  void ResetPath();
  // Moves the agent (and its entity) to the mesh point nearest `position`, dropping the path. False
  // when no mesh point is near: the entity is still moved there and the agent is off the mesh.
  bool Warp(const glm::vec3& position);

  bool isOnNavMesh() const;
  bool hasPath() const;
  bool pathPending() const;
  NavMeshPathStatus pathStatus() const;
  // Length of the path left, along its corners; 0 without a path.
  float remainingDistance() const;
  // Units per second moved in the last frame.
  glm::vec3 velocity() const;
  // Where the current path ends (for a partial path the reachable point nearest the destination);
  // the agent's position without a path.
  glm::vec3 pathEndPosition() const;
  // The remaining path: the agent's position first, the path's end last (empty without a path).
  void GetPathCorners(std::vector<glm::vec3>& corners) const;
  NavMeshPath path() const;

  // ---- Settings ----
  float speed() const { return m_Speed; }
  void set_speed(float speed) { m_Speed = speed; }
  float acceleration() const { return m_Acceleration; }
  void set_acceleration(float acceleration) { m_Acceleration = acceleration; }
  // Degrees per second.
  float angularSpeed() const { return m_AngularSpeed; }
  void set_angularSpeed(float degreesPerSecond) { m_AngularSpeed = degreesPerSecond; }
  float stoppingDistance() const { return m_StoppingDistance; }
  void set_stoppingDistance(float distance) { m_StoppingDistance = distance; }
  bool autoBraking() const { return m_AutoBraking; }
  void set_autoBraking(bool autoBraking) { m_AutoBraking = autoBraking; }
  float radius() const { return m_Radius; }
  void set_radius(float radius) { m_Radius = radius; }
  float height() const { return m_Height; }
  void set_height(float height) { m_Height = height; }
  // Height of the entity's origin above the mesh surface.
  float baseOffset() const { return m_BaseOffset; }
  void set_baseOffset(float offset) { m_BaseOffset = offset; }
  int areaMask() const { return m_AreaMask; }
  void set_areaMask(int mask) { m_AreaMask = mask; }
  // A stopped agent keeps its path but does not move along it.
  bool isStopped() const { return m_IsStopped; }
  void set_isStopped(bool stopped);
  // Whether the agent writes its entity's position and its rotation.
  bool updatePosition() const { return m_UpdatePosition; }
  void set_updatePosition(bool update) { m_UpdatePosition = update; }
  bool updateRotation() const { return m_UpdateRotation; }
  void set_updateRotation(bool update) { m_UpdateRotation = update; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;

  float m_Speed = 3.5f;
  float m_Acceleration = 8.0f;
  float m_AngularSpeed = 120.0f;
  float m_StoppingDistance = 0.0f;
  bool m_AutoBraking = true;
  float m_Radius = 0.5f;
  float m_Height = 2.0f;
  float m_BaseOffset = 0.0f;
  int m_AreaMask = NavMesh::AllAreas;
  bool m_IsStopped = false;
  bool m_UpdatePosition = true;
  bool m_UpdateRotation = true;

  // The system's record of the agent while it takes part.
  NavigationSystem* m_System = nullptr;
  std::uint32_t m_Slot = UINT32_MAX;
};

}  // namespace host
