#pragma once
// RadiusVisualizerController: the range rings of the placement ghost or the selected tower, one per
// radius provider of the tower's current level. Rings are made on demand from one template and
// reused, never destroyed; hidden rings wait, inactive, under the controller.

#include <vector>

#include <glm/vec3.hpp>

#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class Entity;
class Transform;
class TypeRegistry;
}  // namespace host
namespace TowerDefense::Towers {
class Tower;
}

namespace TowerDefense::UI {

class RadiusVisualizerController : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::Entity> radiusVisualizerPrefab;
  float radiusVisualizerHeight = 0.02f;
  glm::vec3 localEuler{0.0f};  // degrees

  // Rings under `ghost`, or under the tower itself when `ghost` is null.
  void SetupRadiusVisualizers(Towers::Tower* tower, host::Transform* ghost = nullptr);
  void HideRadiusVisualizers();
  const std::vector<host::Ref<host::Entity>>& rings() const { return m_RadiusVisualizers; }

 private:
  std::vector<host::Ref<host::Entity>> m_RadiusVisualizers;
};

}  // namespace TowerDefense::UI
