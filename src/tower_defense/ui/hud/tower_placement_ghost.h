#pragma once
// TowerPlacementGhost: the translucent copy of a tower that follows the pointer while a placement
// is in progress. Made from the tower's ghost template by GameUI and destroyed when the placement
// ends (GameUI shows the tower's range rings on it once it is initialised). Its first move after being shown jumps to the target; later moves glide (critically damped,
// `dampSpeed` seconds, on unscaled time so it follows the pointer while the game is held).

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class Collider;
class Entity;
class Material;
class MeshRenderer;
class TypeRegistry;
}  // namespace host
namespace TowerDefense::Towers {
class Tower;
}

namespace TowerDefense::UI::HUD {

class TowerPlacementGhost : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::Entity> radiusVisualizer;  // configured, not read
  float radiusVisualizerHeight = 0.02f;      // configured, not read
  float dampSpeed = 0.075f;
  host::Ref<host::Material> material;                // valid position
  host::Ref<host::Material> invalidPositionMaterial;

  Towers::Tower* controller() const { return m_Controller.Get(); }
  host::Collider* ghostCollider() const { return m_GhostCollider.Get(); }
  // The look of the last Move: true for the valid material.
  bool showsValid() const { return m_ShowsValid; }

  virtual void Initialize(Towers::Tower* tower);
  virtual void Hide();
  virtual void Show();
  virtual void Move(const glm::vec3& worldPosition, const glm::quat& rotation, bool validLocation);
  void Update() override;

 private:
  host::Ref<Towers::Tower> m_Controller;
  std::vector<host::Ref<host::MeshRenderer>> m_MeshRenderers;
  glm::vec3 m_MoveVel{0.0f};
  glm::vec3 m_TargetPosition{0.0f};
  bool m_ValidPos = false;
  bool m_ShowsValid = false;
  host::Ref<host::Collider> m_GhostCollider;
};

}  // namespace TowerDefense::UI::HUD
