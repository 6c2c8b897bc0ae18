#pragma once
// NavMeshObstacle: a box or an upright cylinder that, with `carving` on, cuts a hole in the
// navigation mesh (grown by the agents' radius). Enabling it adds the hole, disabling or destroying
// it removes it, moving the entity (or changing the shape) farther than `carvingMoveThreshold` moves
// it. The mesh follows within the next frames (carving is spread over frames), and agents whose
// paths cross the changed ground plan again. Without `carving` the obstacle changes nothing.
//
// The shape sits in the entity's frame: `center` is scaled and turned with the entity, a box's
// `size` is scaled per axis, a cylinder's radius by the larger horizontal scale and its height by
// the vertical one. A box turned about the vertical axis carves exactly; a tilted one carves its
// bounds.

#include <cstdint>

#include <glm/vec3.hpp>

#include "host/core/behaviour.h"

namespace host {

class TypeRegistry;
class NavigationSystem;

enum class NavMeshObstacleShape { Box, Cylinder };

class NavMeshObstacle : public Behaviour {
 public:
  static void Register(TypeRegistry& registry);

  NavMeshObstacleShape shape() const { return m_Shape; }
  void set_shape(NavMeshObstacleShape shape) { m_Shape = shape; }
  const glm::vec3& center() const { return m_Center; }
  void set_center(const glm::vec3& center) { m_Center = center; }
  // Box: full size per axis.
  const glm::vec3& size() const { return m_Size; }
  void set_size(const glm::vec3& size) { m_Size = size; }
  // Cylinder.
  float radius() const { return m_Radius; }
  void set_radius(float radius) { m_Radius = radius; }
  float height() const { return m_Height; }
  void set_height(float height) { m_Height = height; }

  bool carving() const { return m_Carving; }
  void set_carving(bool carving) { m_Carving = carving; }
  float carvingMoveThreshold() const { return m_CarvingMoveThreshold; }
  void set_carvingMoveThreshold(float threshold) { m_CarvingMoveThreshold = threshold; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;

  NavMeshObstacleShape m_Shape = NavMeshObstacleShape::Box;
  glm::vec3 m_Center{0.0f};
  glm::vec3 m_Size{1.0f};
  float m_Radius = 0.5f;
  float m_Height = 2.0f;
  bool m_Carving = false;
  float m_CarvingMoveThreshold = 0.1f;

  NavigationSystem* m_System = nullptr;
  std::uint32_t m_Slot = UINT32_MAX;  // the system's record while enabled
};

}  // namespace host
